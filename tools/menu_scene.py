#!/usr/bin/env python3
"""Writes assets/scenes/Menu.json, the battle map: five pages of twenty level buttons, each
with three star markers, the purse counters, the chosen level's title and the play button, and
the gun collection (with its armory) and the shop, each a panel over the map.

Usage: tools/menu_scene.py [--written-out] [OUTPUT]

The buttons, their star markers and the page numbers are laid out here rather than by hand;
edit this script and run it again instead of editing the scene file.
"""

import json
import os
import sys

PAGES = 5
BUTTONS_PER_PAGE = 20
# Button centres in world units (the camera shows 10.8 x 19.2), as on the puzzle maps.
XS = [-3.45, -1.15, 1.15, 3.45]
YS = [4.6, 2.3, 0.0, -2.3, -4.6]
# The three star markers along a button's lower edge, the middle one a little lower.
STARS = [(-0.52, -0.86), (0.0, -0.96), (0.52, -0.86)]
# The play button starts the chosen level in the battle scene.
PLAY = "SceneManageMent.VLX_Goto_Scene_Battle"


def ui(name, anchor, pivot, pos, size, *components, children=None):
    o = {"name": name, "components": [{"type": "UiRect", "anchor": anchor, "pivot": pivot,
                                       "position": pos, "size": size}, *components]}
    if children:
        o["children"] = children
    return o


def text(words, size, color="#f2f4f8", bold=True, align="center"):
    return {"type": "Text", "text": words, "fontSize": size, "align": align, "color": color,
            "bold": bold}


def image(sprite, color=None):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    return c


# Every level button is one template's instance: "{id}" in its objects' names becomes the
# instance's level number ("Level_12" with the stars "12_1", "12_2", "12_3").
LEVEL_BUTTON = {
    "name": "Level_{id}",
    "components": [
        {"type": "SpriteRenderer", "sprite": "Black", "size": [1.9, 1.9]},
        {"type": "BoxCollider", "size": [1.9, 1.9], "enabled": False},
        {"type": "Level01", "Black": "Black", "Blue": "Blue", "BlueChose": "BlueChose",
         "BlueLight": "BlueLight", "BlueLightChose": "BlueLightChose", "light_star": "star_on",
         "keepChoice": True}],
    "children": [{"name": f"{{id}}_{s + 1}", "position": [dx, dy],
                  "components": [{"type": "SpriteRenderer", "sprite": "star_off",
                                  "size": [0.46, 0.46], "order": 1}]}
                 for s, (dx, dy) in enumerate(STARS)]}


def level_button(n, k):
    return {"instance": "LevelButton", "id": str(n), "position": [XS[k % 4], YS[k // 4]]}


def counter(name, icon, colour, behaviour, field, x):
    return ui(name, [1, 1], [1, 1], [x, -62], [380, 116], image("button", "#2c3344"),
              {"type": behaviour, field: name + "Text"},
              children=[
                  ui(name + "Icon", [0, 0.5], [0, 0.5], [18, 4], [84, 84], image(icon)),
                  ui(name + "Text", [0, 0.5], [0, 0.5], [112, 4], [262, 90],
                     text("0", 44, colour, True, "left"))])


def canvas():
    # The twenty numbers of the page in view, over its buttons (canvas units are 1/100 of
    # a world unit here).
    numbers = [ui(f"TextLevel01_{k + 1}", [0.5, 0.5], [0.5, 0.5],
                  [XS[k % 4] * 100, YS[k // 4] * 100 + 14], [190, 110],
                  text("%02d" % (k + 1), 64))
               for k in range(BUTTONS_PER_PAGE)]
    return {"name": "Canvas", "components": [{"type": "UiRect", "stretch": True}], "children": [
        ui("BackButton", [0, 1], [0, 1], [40, -50], [150, 150], image("button", "#3a7bd5"),
           {"type": "Button", "onClick": ["SceneManageMent.VLX_Goto_Scene_Mode"]},
           children=[ui("BackButtonIcon", [0.5, 0.5], [0.5, 0.5], [0, 0], [82.5, 82.5],
                        image("icon_back"))]),
        counter("GoldCounter", "icon_gold", "#ffd84a", "Txt_Gold_Menu", "Txt_Gold", -440),
        counter("DiamondCounter", "icon_diamond", "#8fe6ff", "Txt_Diamond_Menu", "Txt_Diamond",
                -40),
        # Between the frame toggle on the left and the Challenge switch on the right, so that a
        # longer title (Vietnamese "CHIẾN ĐẤU") never runs under the switch.
        ui("MapTitle", [0.5, 1], [0.5, 0.5], [-95, -262], [590, 110], text("BATTLE", 88)),
        # The skills' rule for the next battles: the game's own, or Challenge (a recharge after
        # every use), kept in settings.json.
        ui("ChallengeButton", [1, 1], [1, 0.5], [-30, -250], [300, 144],
           image("button", "#5a3a8a"), {"type": "Button", "onClick": ["ChallengeSwitch.Toggle"]},
           {"type": "ChallengeSwitch", "label": "ChallengeButtonLabel"}, children=[
               ui("ChallengeButtonLabel", [0.5, 0.5], [0.5, 0.5], [0, 0], [290, 130],
                  text("CHALLENGE: OFF", 30))]),
        ui("Level_txt_Menu", [0.5, 1], [0.5, 0.5], [0, -360], [900, 80],
           text("WORLD 1 - 01", 50, "#ffb648"), {"type": "Level_txt_Menu"}),
        ui("LevelNumbers", [0.5, 0.5], [0.5, 0.5], [0, 0], [1080, 1920],
           {"type": "PageFollower", "view": "ScrollView"}, children=numbers),
        # The chosen level's bricks, by element (glyph, colour, count), and the gun element that
        # suits the most of them, in one line between the page dots and the play button.
        ui("LevelElements", [0.5, 0], [0.5, 0.5], [0, 262], [1000, 50],
           {"type": "LevelElements", "caption": "LevelElementsCaption",
            "advice": "LevelElementsAdvice",
            "places": [f"LevelElement_{k + 1}" for k in range(5)]}, children=[
               ui("LevelElementsCaption", [0, 0.5], [0, 0.5], [0, 0], [200, 50],
                  text("LEVEL 01:", 30, "#b8c0d4", True, "left")),
               *[{**ui(f"LevelElement_{k + 1}", [0, 0.5], [0, 0.5], [190 + 98 * k, 0],
                       [42, 42], image("glyph_Fire")), "children": [
                   ui(f"LevelElement_{k + 1}_Text", [1, 0.5], [0, 0.5], [4, 0], [52, 50],
                      text("", 30, "#f2f4f8", True, "left"))]}
                 for k in range(5)],
               ui("LevelElementsAdvice", [1, 0.5], [1, 0.5], [0, 0], [330, 50],
                  text("", 28, "#ffd84a", False, "right"))]),
        # What the map tells the player (a tap on a locked level), over the play button.
        {**ui("MapMessage", [0.5, 0], [0.5, 0.5], [0, 300], [960, 90], image("button", "#0b0d14dd"),
              text("", 40, "#ffb648")), "active": False},
        button("CollectionButton", [0, 0], [125, 155], [170, 170],
               ["Collection_Manager.ShowCollectionCanvas"], "#3a7bd5",
               children=[ui("CollectionButtonIcon", [0.5, 0.5], [0.5, 0.5], [0, 0], [100, 125],
                            image("gun_Steel_1"))]),
        button("ShopButton", [1, 0], [-125, 155], [170, 170],
               ["Shop_Canvas_Manager.ShowShopCanvas", "top_bar_manager.Show_Hot_Canvas"],
               "#a8842a",
               children=[ui("ShopButtonIcon", [0.5, 0.5], [0.5, 0.5], [0, 0], [96, 96],
                            image("icon_gold"))]),
        ui("PlayButton", [0.5, 0], [0.5, 0], [0, 70], [620, 170], image("button", "#d0455a"),
           {"type": "Button", "onClick": [PLAY]},
           children=[
               ui("PlayButtonIcon", [0, 0.5], [0, 0.5], [44, 0], [85.0, 85.0],
                  image("icon_play")),
               ui("PlayButtonLabel", [0.5, 0.5], [0.5, 0.5], [34.0, 0], [450, 170],
                  text("PLAY", 72))]),
        # Panels last: drawn above the map and taking its presses while they are up.
        collection_panel(),
        shop_panel(),
    ]}


ELEMENTS = ["Steel", "Wood", "Water", "Fire", "Earth"]
TABS = ["Kim", "Moc", "Thuy", "Hoa", "Tho"]
TAB_COLOURS = ["#7fb3ba", "#2fc874", "#3a66e0", "#f05e27", "#c260c4"]
# The hot offers: Steel tiers 2, 3 and 4, their price and damage of one hit.
OFFERS = [(2, 10000, 140), (3, 50000, 190), (4, 100000, 250)]


def button(name, anchor, pos, size, calls, colour, label=None, font=52, children=()):
    kids = list(children)
    if label:
        kids.append(ui(name + "Label", [0.5, 0.5], [0.5, 0.5], [0, 0], size, text(label, font)))
    return ui(name, anchor, [0.5, 0.5], pos, size, image("button", colour),
              {"type": "Button", "onClick": calls}, children=kids)


def backdrop(name, children, active=False, colour="#0b0d14ee"):
    o = ui(name, [0.5, 0.5], [0.5, 0.5], [0, 0], [1080, 1920],
           {"type": "Image", "hitTest": True, "color": colour}, children=children)
    o["components"][0] = {"type": "UiRect", "stretch": True}
    o["active"] = active
    return o


def price_tag(name, amount, pos, active=True):
    # Room for six digits ("100000") inside the tag.
    o = ui(name, [0.5, 0], [0.5, 0.5], pos, [300, 100], image("price_tag"), children=[
        ui(name + "Icon", [0, 0.5], [0, 0.5], [30, 0], [56, 56], image("icon_gold")),
        ui(name + "Text", [0, 0.5], [0, 0.5], [92, 0], [196, 80],
           text(str(amount), 40, "#ffd84a", True, "left"))])
    o["active"] = active
    return o


# The tabs' labels in the player's language, each beside its element's glyph (the handlers keep
# the elements' old names, Kim .. Tho).
TAB_LABELS = ["STEEL", "WOOD", "WATER", "FIRE", "EARTH"]


# An element's tab, the same in the collection's list and in the armory but for what it calls:
# "{id}" is the row's prefix ("Tab_Kim" and "ArmoryTab_Kim"), and each instance adds its button.
# Touch targets at least 144 canvas units (48 CSS px on a 360-wide phone) on their short side.
def element_tab(k):
    name = "{id}" + TABS[k]
    return ui(name, [0.5, 1], [0.5, 0.5], [-408 + 204 * k, -330], [196, 144],
              image("button", TAB_COLOURS[k]), children=[
                  ui(name + "Glyph", [0, 0.5], [0, 0.5], [10, 0], [50, 50],
                     image(f"glyph_{ELEMENTS[k]}")),
                  ui(name + "Label", [0, 0.5], [0, 0.5], [62, 0], [130, 144],
                     text(TAB_LABELS[k], 30, align="left"))])


ELEMENT_TABS = {f"{tab}Tab": element_tab(k) for k, tab in enumerate(TABS)}


def tab_row(prefix, calls_of):
    return [{"instance": f"{tab}Tab", "id": prefix,
             "components": [{"type": "Button", "onClick": calls_of(tab)}]} for tab in TABS]


def gun_row(prefix, call, active=False):
    places = []
    for k in range(4):
        name = f"{prefix}_{k + 1}"
        o = ui(name, [0.5, 0.5], [0.5, 0.5], [-330 + 220 * k, 120], [190, 238],
               image(f"gun_Steel_{k + 1}"), {"type": "Button",
                                             "onClick": [f"{call}{k + 1}"]},
               # The slots this card's gun is armed in.
               children=[{**ui(name + "_Armed", [0.5, 0], [0.5, 1], [0, -6], [230, 44],
                              text("", 28, "#ffd84a")), "active": False}])
        o["active"] = active
        places.append(o)
    return places


def gun_list_panel():
    # The collection's list: one element at a time on the shared row.
    return backdrop("GunListPanel", colour="#0b0d14", children=[
        ui("GunListTitle", [0.5, 1], [0.5, 0.5], [0, -200], [900, 100],
           text("CHOOSE A GUN", 70)),
        *tab_row("Tab_", lambda tab: [f"Collect_gun_control.VLX_Show_List_{tab}"]),
        ui("GunListHint", [0.5, 0.5], [0.5, 0.5], [0, 330], [900, 80],
           text("Tap a gun, then DONE to arm the slot", 38, "#b8c0d4", False)),
        # The picked gun's frame, behind its card.
        {**ui("GunListPick", [0.5, 0.5], [0.5, 0.5], [-330, 120], [222, 270],
              image("gun_frame")), "active": False},
        {**ui("GunListEmpty", [0.5, 0.5], [0.5, 0.5], [0, 120], [860, 200],
              text("", 40, "#b8c0d4", False)), "active": False},
        *gun_row("GunSlot", "Collect_gun_control.VLX_List_GunChose"),
        ui("GunListInfo", [0.5, 0.5], [0.5, 0.5], [0, -70], [1000, 60],
           text("", 36, "#f2f4f8", False)),
        button("GunListDone", [0.5, 0], [0, 260], [520, 150],
               ["Collect_gun_control.VLX_Hide_List_Gun"], "#d0455a", "DONE", 64),
    ])


# The armory's row of one element's four guns: "{id}" is the element's tab ("Armory_Kim" with the
# cards "Armory_Kim_1" .. "Armory_Kim_4"). Every row shows the same four pictures and calls the
# same handlers; the list's code puts each element's guns on its row.
ARMORY_ROW = {"name": "Armory_{id}", "components": [{"type": "UiRect", "stretch": True}],
              "children": gun_row("Armory_{id}", "List_gun_control.VLX_List_GunChose")}


def armory_panel():
    # Every element's guns, each on its own row under its own tab.
    rows = [{"instance": "ArmoryRow", "id": tab} for tab in TABS]
    return backdrop("ArmoryPanel", colour="#0b0d14", children=[
        ui("ArmoryTitle", [0.5, 1], [0.5, 0.5], [0, -200], [900, 100], text("ARMORY", 70)),
        *tab_row("ArmoryTab_", lambda tab: [f"List_gun_control.VLX_Show_List_{tab}",
                                            f"CanVasMenuControl.ShowList{tab}"]),
        *rows,
        button("ArmoryDone", [0.5, 0], [0, 260], [520, 150],
               ["List_gun_control.VLX_Hide_List_Gun"], "#d0455a", "DONE", 64),
    ])


def collection_panel():
    slots = []
    for k, (name, label, call) in enumerate([
            ("MainGun_Select_btn", "MAIN", "VLX_Show_List_Gun_Main"),
            ("AI_1_Select_btn", "AUTO 1", "VLX_Show_List_Gun_AI1"),
            ("AI_2_Select_btn", "AUTO 2", "VLX_Show_List_Gun_AI2"),
            ("AI_3_Select_btn", "AUTO 3", "VLX_Show_List_Gun_AI3")]):
        kids = [ui(name + "Label", [0.5, 0], [0.5, 1], [0, -8], [220, 60],
                   text(label, 38, "#b8c0d4"))]
        if k > 0:
            # A locked automatic slot: its padlock and its price (the code fills both).
            kids += [{**ui(name + "_Lock", [0.5, 0.5], [0.5, 0.5], [0, 30], [110, 110],
                           image("skill_lock")), "active": False},
                     {**ui(name + "_Price", [0.5, 0], [0.5, 0.5], [0, 46], [190, 56],
                           image("button", "#0b0d14cc"), children=[
                               ui(name + "_PriceIcon", [0, 0.5], [0, 0.5], [10, 0], [40, 40],
                                  image("icon_gold")),
                               ui(name + "_PriceText", [0, 0.5], [0, 0.5], [54, 0], [130, 50],
                                  text("", 32, "#ffd84a", True, "left"))]), "active": False}]
        slots.append(ui(name, [0.5, 1], [0.5, 0.5], [-345 + 230 * k, -480], [200, 250],
                        image("gun_Steel_1" if k == 0 else "gun_frame_plain"),
                        {"type": "Button", "onClick": [f"Collect_gun_control.{call}"]},
                        children=kids))
    return backdrop("CollectionCanvas", [
        ui("CollectionTitle", [0.5, 1], [0.5, 0.5], [0, -200], [900, 110],
           text("COLLECTION", 80), {"type": "Change_sprite_Collection"}),
        ui("CollectionHint", [0.5, 1], [0.5, 0.5], [0, -300], [960, 70],
           text("Tap a slot to choose the gun it fights with", 36, "#b8c0d4", False)),
        *slots,
        ui("GunArmedTxt", [0.5, 0.5], [0.5, 0.5], [0, 205], [700, 56],
           text("Armed: MAIN", 36, "#2fc874")),
        ui("Gun_Name_Txt", [0.5, 0.5], [0.5, 0.5], [0, 120], [900, 100], text("BM-S01", 72)),
        ui("Level_txt", [0.5, 0.5], [0.5, 0.5], [-220, 20], [420, 80],
           text("Level: 01", 50, "#ffb648")),
        ui("ATK_txt", [0.5, 0.5], [0.5, 0.5], [220, 20], [420, 80],
           text("Dam: 100", 50, "#ff8a7a")),
        ui("LevelBarBack", [0.5, 0.5], [0.5, 0.5], [0, -90], [820, 54],
           image("bar", "#2c3344"), children=[
               ui("Load_level_bar", [0.5, 0.5], [0.5, 0.5], [0, 0], [820, 54],
                  {"type": "Image", "sprite": "bar", "color": "#ffd84a",
                   "fill": "horizontal", "fillAmount": 0})]),
        button("Upgrade_btn", [0.5, 0.5], [0, -290], [600, 170],
               ["Collect_gun_control.VLX_Upgrade_btn"], "#2f9e5b", "UPGRADE", 64),
        price_tag("UpgradePrice", 1000, [0, 480]),
        ui("CollectionMessage", [0.5, 0], [0.5, 0.5], [0, 395], [960, 56],
           text("", 36, "#f2f4f8", False)),
        ui("Upgrade_Note", [0.5, 0.5], [0.5, 0.5], [0, -420], [960, 60],
           text("", 34, "#ff8a7a", False)),
        button("ArmoryButton", [0, 0], [230, 290], [360, 144],
               ["List_gun_control.VLX_Show_List_Gun_Main"], "#3a7bd5", "ARMORY", 52),
        button("CollectionClose", [1, 0], [-230, 290], [360, 144],
               ["Collection_Manager.HideCollectionCanvas"], "#d0455a", "CLOSE", 52),
        # The next automatic slot to unlock, with its price; off with its reason under it.
        button("UnlockButton", [0.5, 0], [0, 150], [760, 144],
               ["Collect_gun_control.UnlockNextSlot"], "#7a4fd0", children=[
                   ui("UnlockButtonLabel", [0, 0.5], [0, 0.5], [40, 0], [440, 144],
                      text("UNLOCK AUTO 1", 48, align="left")),
                   ui("UnlockButtonPriceIcon", [1, 0.5], [1, 0.5], [-200, 0], [56, 56],
                      image("icon_gold")),
                   ui("UnlockButtonPriceText", [1, 0.5], [1, 0.5], [-30, 0], [160, 80],
                      text("2000", 44, "#ffd84a", True, "right"))]),
        ui("UnlockNote", [0.5, 0], [0.5, 0.5], [0, 50], [960, 50],
           text("", 32, "#ff8a7a", False)),
        gun_list_panel(),
        armory_panel(),
    ])


def shop_items(prefix, amounts, y=120, size=240, pressable=True):
    gap = size + 60
    # A small row (the diamond page's packs, not for sale) is pictures only: too small to be a
    # button a finger can aim at (48 CSS px on a 360-wide phone).
    return [ui(f"{prefix}_{k + 1}", [0.5, 0.5], [0.5, 0.5], [-gap + gap * k, y], [size, size],
               image("x50"),
               *([{"type": "Select_Shop_Stuff"},
                  {"type": "Button", "onClick": [
                      {"target": f"{prefix}_{k + 1}", "call": "Select_Shop_Stuff.Press"}]}]
                 if pressable else []),
               children=[ui(f"{prefix}_{k + 1}_Label", [0.5, 0], [0.5, 1], [0, -10],
                            [size + 40, size * 0.3], text(a, int(size * 0.175)))])
            for k, a in enumerate(amounts)]


# The diamond page's guns: the four elements other than Steel, tiers 1 and 2 (the prices are the
# data's, assets/battle/prices.txt, which the page's code writes on the cards).
GEM_ELEMENTS = ["Wood", "Water", "Fire", "Earth"]
GEM_LETTERS = {"Wood": "P", "Water": "W", "Fire": "F", "Earth": "E"}


def gem_offer(k, tier):
    element = GEM_ELEMENTS[k]
    name = f"Gem_{element}_{tier}"
    x = -390 + 260 * k
    y = 250 if tier == 1 else -40
    return ui(name, [0.5, 0.5], [0.5, 0.5], [x, y], [240, 270], image("panel", "#3a4560"),
              {"type": "Button", "onClick": [f"DiamondOffers.Choose{element}{tier}"]},
              children=[
                  ui(name + "_Gun", [0.5, 1], [0.5, 1], [0, -14], [120, 150],
                     image(f"gun_{element}_{tier}")),
                  ui(name + "_Name", [0.5, 1], [0.5, 0.5], [0, -186], [230, 50],
                     text(f"BM-{GEM_LETTERS[element]}0{tier}", 36)),
                  {**ui(name + "_Price", [0.5, 0], [0.5, 0.5], [0, 38], [200, 56],
                        image("price_tag"), children=[
                            ui(name + "_PriceIcon", [0, 0.5], [0, 0.5], [16, 0], [40, 40],
                               image("icon_diamond")),
                            ui(name + "_PriceText", [0, 0.5], [0, 0.5], [62, 0], [126, 50],
                               text("", 34, "#8fe6ff", True, "left"))])},
                  {**ui(name + "_Owned", [0.5, 0], [0.5, 0.5], [0, 38], [230, 56],
                        text("OWNED", 38, "#2fc874")), "active": False}])


def hot_offer(k, tier, price, damage):
    name = f"Hot{k + 1}"
    return ui(name, [0.5, 0.5], [0.5, 0.5], [-340 + 340 * k, 80], [310, 620],
              image("panel", "#3a4560"),
              {"type": "Button", "onClick": [f"ShopControl.Select{k + 1}"]}, children=[
                  ui(name + "_Gun", [0.5, 1], [0.5, 1], [0, -30], [200, 250],
                     image(f"gun_Steel_{tier}")),
                  ui(name + "_Name", [0.5, 1], [0.5, 0.5], [0, -330], [280, 70],
                     text(f"BM-S0{tier}", 48)),
                  ui(name + "_Damage", [0.5, 1], [0.5, 0.5], [0, -400], [280, 60],
                     text(f"Dam: {damage}", 40, "#ff8a7a")),
                  price_tag(name + "_Price", price, [0, 80]),
                  {**ui(name + "_Owned", [0.5, 0], [0.5, 0.5], [0, 80], [280, 80],
                        text("OWNED", 52, "#2fc874")), "active": False}])


def shop_panel():
    pages = [
        {**backdrop("Gold_Canvas", [
            ui("GoldPageTitle", [0.5, 0.5], [0.5, 0.5], [0, 520], [900, 90],
               text("GOLD PACKS", 64, "#ffd84a")),
            {"name": "GoldPage1", "components": [{"type": "UiRect", "stretch": True}],
             "children": shop_items("GoldItem", ["x50", "x100", "x250"])},
            {"name": "GoldPage2", "components": [{"type": "UiRect", "stretch": True}],
             "children": shop_items("GoldItemMore", ["x500", "x1000", "x2500"])},
            button("GoldNext", [0.5, 0.5], [400, -200], [200, 144],
                   ["next_back_controller_shop.Go_To_Page_2"], "#3a7bd5", ">", 60),
            button("GoldBack", [0.5, 0.5], [-400, -200], [200, 144],
                   ["next_back_controller_shop.Go_To_Page_1"], "#3a7bd5", "<", 60),
            ui("GoldPageNote", [0.5, 0.5], [0.5, 0.5], [0, -360], [960, 110],
               text("Packs are not for sale: gold comes from battles won", 38, "#b8c0d4",
                    False)),
        ]), "components": [{"type": "UiRect", "stretch": True},
                           {"type": "next_back_controller_shop", "Page_1": "GoldPage1",
                            "Page_2": "GoldPage2", "Next_btn_Page2": "GoldNext",
                            "Back_btn": "GoldBack"}]},
        {**backdrop("Diamond_Canvas", [
            ui("DiamondPageTitle", [0.5, 0.5], [0.5, 0.5], [0, 560], [900, 90],
               text("DIAMONDS", 64, "#8fe6ff")),
            ui("DiamondPageNote", [0.5, 0.5], [0.5, 0.5], [0, 460], [960, 100],
               text("Every battle won pays diamonds: spend them on guns of every element", 30,
                    "#b8c0d4", False)),
            *[gem_offer(k, t) for k in range(4) for t in (1, 2)],
            ui("DiamondShopMessage", [0.5, 0.5], [0.5, 0.5], [0, -280], [1000, 60],
               text("", 36, "#f2f4f8", False)),
            button("DiamondBuyButton", [0.5, 0.5], [0, -385], [520, 150],
                   ["DiamondOffers.Buy"], "#2f9e5b", "BUY", 72),
            ui("DiamondBuy_Note", [0.5, 0.5], [0.5, 0.5], [0, -485], [960, 50],
               text("", 32, "#ff8a7a", False)),
            # The packs, as they are: nothing sells diamonds.
            ui("DiamondPacksNote", [0.5, 0.5], [0.5, 0.5], [0, -535], [1000, 50],
               text("Packs are not for sale: diamonds come from battles won", 30,
                    "#8a93a8", False)),
            *shop_items("DiamondItem", ["x50", "x100", "x250"], y=-680, size=110,
                       pressable=False),
        ]), "components": [{"type": "UiRect", "stretch": True}]},
        {**backdrop("Hot_Canvas", [
            ui("HotPageTitle", [0.5, 0.5], [0.5, 0.5], [0, 520], [900, 90],
               text("HOT OFFERS", 64, "#ff8a3d")),
            *[hot_offer(k, *o) for k, o in enumerate(OFFERS)],
            {**ui("SoldOut", [0.5, 0.5], [0.5, 0.5], [0, 80], [900, 140],
                  text("Sold out", 84, "#ffb648")), "active": False},
            ui("ShopMessage", [0.5, 0.5], [0.5, 0.5], [0, -268], [960, 60],
               text("", 38, "#f2f4f8", False)),
            button("BuyButton", [0.5, 0.5], [0, -380], [520, 160], ["ShopControl.HotBuy"],
                   "#2f9e5b", "BUY", 72),
            ui("Buy_Note", [0.5, 0.5], [0.5, 0.5], [0, -510], [960, 60],
               text("", 34, "#ff8a7a", False)),
        ]), "components": [{"type": "UiRect", "stretch": True}]},
    ]
    for page in pages:
        page["active"] = False
    top = ui("ShopTopBar", [0.5, 1], [0.5, 1], [0, -40], [1000, 130], image("top_bar", "#2c3344"),
             {"type": "ShopCanvasManager", "TopBar_Gold_txt": "TopBar_Gold_txt",
              "TopBar_Diamond_txt": "TopBar_Diamond_txt"}, children=[
                 ui("TopBarGoldIcon", [0, 0.5], [0, 0.5], [30, 0], [84, 84], image("icon_gold")),
                 ui("TopBar_Gold_txt", [0, 0.5], [0, 0.5], [126, 0], [330, 90],
                    text("0", 48, "#ffd84a", True, "left")),
                 ui("TopBarDiamondIcon", [0, 0.5], [0, 0.5], [500, 0], [84, 84],
                    image("icon_diamond")),
                 ui("TopBar_Diamond_txt", [0, 0.5], [0, 0.5], [596, 0], [330, 90],
                    text("0", 48, "#8fe6ff", True, "left"))])
    tabs = [button(name, [0.5, 1], [-330 + 330 * k, -240], [300, 144],
                   [f"top_bar_manager.{call}"], colour, label, 44)
            for k, (name, call, colour, label) in enumerate([
                ("GoldTab", "Show_Gold_Canvas", "#a8842a", "GOLD"),
                ("DiamondTab", "Show_Diamond_Canvas", "#2a7f9a", "DIAMOND"),
                ("HotTab", "Show_Hot_Canvas", "#b84a2a", "HOT")])]
    close = button("ShopClose", [0.5, 0], [0, 120], [520, 144],
                   ["top_bar_manager.Hide_Hot_Canvas", "Shop_Canvas_Manager.HideShopCanvas"],
                   "#d0455a", "CLOSE", 60)
    return backdrop("ShopCanvas", [*pages, top, *tabs, close])


def economy_objects():
    """The behaviours of the collection and the shop, on objects that are always there."""
    rows = {e: [f"Armory_{TABS[k]}_{p + 1}" for p in range(4)] for k, e in enumerate(ELEMENTS)}
    slot_buttons = {"MainGun_Select_btn": "MainGun_Select_btn",
                    "AI_1_Select_btn": "AI_1_Select_btn", "AI_2_Select_btn": "AI_2_Select_btn",
                    "AI_3_Select_btn": "AI_3_Select_btn"}
    pages = {"ShopCanvas": "ShopCanvas", "Gold_Canvas": "Gold_Canvas",
             "Diamond_Canvas": "Diamond_Canvas", "Hot_Canvas": "Hot_Canvas"}
    return [
        {"name": "Collection", "components": [
            {"type": "Collect_gun_control", "canvas_List_Gun": "GunListPanel",
             "Steel_Gun": [f"GunSlot_{p + 1}" for p in range(4)],
             "Level_txt": "Level_txt", "ATK_txt": "ATK_txt", "Gun_Name_Txt": "Gun_Name_Txt",
             "Load_level_bar": "Load_level_bar", "Upgrade_btn": "Upgrade_btn",
             "Upgrade_Note": "Upgrade_Note", **slot_buttons,
             "armedText": "GunArmedTxt", "priceText": "UpgradePriceText",
             "messageText": "CollectionMessage", "emptyNote": "GunListEmpty",
             "pickFrame": "GunListPick", "mapIcon": "CollectionButtonIcon",
             "listInfo": "GunListInfo", "unlockButton": "UnlockButton",
             "unlockNote": "UnlockNote"},
            {"type": "List_gun_control", "canvas_Menu": "Canvas",
             "canvas_List_Gun": "ArmoryPanel",
             **{f"tab_{t}": f"Armory_{t}" for t in TABS},
             **{f"{e}_Gun": rows[e] for e in ELEMENTS}, **slot_buttons},
            {"type": "Collection_Manager", "Collection_Canvas": "CollectionCanvas",
             "Upgrade_btn": "Upgrade_btn"},
            {"type": "CanVasMenuControl", **{f"GunList_{t}": f"Armory_{t}" for t in TABS}}]},
        {"name": "Shop", "components": [
            {"type": "ShopControl", "Hot1": "Hot1", "Hot2": "Hot2", "Hot3": "Hot3",
             "Buy_Note": "Buy_Note", "buyButton": "BuyButton", "soldOut": "SoldOut",
             "message": "ShopMessage"},
            {"type": "Shop_Canvas_Manager", **pages},
            {"type": "top_bar_manager", **pages, "TopBar_Gold_txt": "TopBar_Gold_txt",
             "TopBar_Diamond_txt": "TopBar_Diamond_txt"},
            {"type": "DiamondOffers", "buyButton": "DiamondBuyButton",
             "message": "DiamondShopMessage", "buyNote": "DiamondBuy_Note"}]},
    ]


def scene():
    pages = [{"name": f"MapPage{p + 1}",
              "children": [level_button(p * BUTTONS_PER_PAGE + k + 1, k)
                           for k in range(BUTTONS_PER_PAGE)]}
             for p in range(PAGES)]
    return {
        "templates": {"LevelButton": LEVEL_BUTTON, "ArmoryRow": ARMORY_ROW, **ELEMENT_TABS, "Dot": {"name": "Dot", "position": [0, -20.33], "children": [
            {"name": "DotLook", "components": [
                {"type": "SpriteRenderer", "sprite": "dot", "size": [0.36, 0.36],
                 "order": 5}]}]}},
        "objects": [
            {"name": "Main Camera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "size": 9.6, "plane": "xy",
                             "background": "#1d2230"}]},
            # Before the level buttons: its creation opens their progress display.
            {"name": "BattleMap", "components": [{"type": "BattleMap", "TextLevel01":
                [None] + [f"TextLevel01_{k + 1}" for k in range(BUTTONS_PER_PAGE)],
                "message": "MapMessage"}]},
            {"name": "MapPages", "children": pages},
            {"name": "PageDots"},
            {"name": "ScrollView", "components": [{"type": "ScrollViewScript",
                "objects": [page["name"] for page in pages], "objectsParent": "MapPages",
                "positionIndicatorsParent": "PageDots", "minDistanceToScroll": 1.0,
                "distanceBetweenIndicators": 0.7, "twoObjectsDistance": 10.8,
                "indicatorPrefabRef": "Dot", "blankSpriteRef": "dot",
                "SelectedSpriteRef": "dot_selected"}]},
            {"name": "SceneLinks", "components": [{"type": "SceneManageMent"}]},
            {"name": "PressHighlight", "position": [0, -8.05, 0], "components": [
                {"type": "SpriteRenderer", "sprite": "button", "color": "#ffd84a",
                 "size": [6.7, 2.15], "order": -5},
                {"type": "Selecteed_level", "rend": "PressHighlight"}]},
            # A picture on the map that a press frames and unframes.
            {"name": "MenuGunPicture", "position": [-4.55, 6.75], "components": [
                {"type": "SpriteRenderer", "sprite": "gun_frame_plain", "size": [1.0, 1.25]},
                {"type": "BoxCollider", "size": [1.0, 1.25]},
                {"type": "Change_Gun_Menu", "vien": "gun_frame", "kovien": "gun_frame_plain"}],
             "children": [{"name": "MenuGunPictureGun", "components": [
                 {"type": "SpriteRenderer", "sprite": "icon_battle", "size": [0.7, 0.7],
                  "order": 1}]}]},
            *economy_objects(),
            canvas(),
            # Back closes the innermost panel, else goes back as the back button does.
            {"name": "Back", "components": [{"type": "BackKey", "buttons":
                "GunListDone ArmoryDone CollectionClose ShopClose BackButton"}]},
        ]}


# The values the engine's components start with (engine/UiWidgets.h, engine/SpriteRenderer.h):
# a field at one of them is left out of the file, which builds the same objects. A Text's "text"
# is always written: it is the one the catalogue looks up.
DEFAULTS = {
    "UiRect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "position": [0, 0],
               "size": [100, 100], "stretch": False},
    "Text": {"fontSize": 48, "align": "center", "bold": False},
    "Image": {"fill": "none", "hitTest": False},
    "SpriteRenderer": {"size": [1, 1], "order": 0},
}


def lean(value):
    """The scene with every component field that holds its component's starting value left out."""
    if isinstance(value, list):
        return [lean(v) for v in value]
    if not isinstance(value, dict):
        return value
    starting = DEFAULTS.get(value.get("type"), {})
    return {k: lean(v) for k, v in value.items()
            if not (k in starting and starting[k] == v and type(starting[k]) is type(v))}


def written_out(data):
    """The scene with every instance of a template written out in full: the form the map's file
    had before its templates, for a side-by-side bench (bench/BattleMapBench.cpp)."""
    templates = data["templates"]

    def numbered(o, id):
        o = dict(o, name=o["name"].replace("{id}", id))
        if "children" in o:
            o["children"] = [numbered(c, id) for c in o["children"]]
        return o

    def expand(o):
        if "instance" in o:
            base = json.loads(json.dumps(templates[o["instance"]]))
            if "id" in o:
                base = numbered(base, o["id"])
            for k, v in o.items():
                if k in ("components", "children"):
                    base[k] = base.get(k, []) + v
                elif k not in ("instance", "id"):
                    base[k] = v
            o = base
        if "children" in o:
            o = dict(o, children=[expand(c) for c in o["children"]])
        return o

    return {"templates": {"Dot": templates["Dot"]},
            "objects": [expand(o) for o in data["objects"]]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--written-out"]
    out = args[0] if args else os.path.join(
        os.path.dirname(here), "assets", "scenes", "Menu.json")
    if "--written-out" in sys.argv[1:]:
        # Every field and object written out, indented, as the map's file was before.
        with open(out, "w", encoding="utf-8") as f:
            json.dump(written_out(scene()), f, indent=1)
        print(out)
        return
    # Compact, one object of the scene to a line, defaults left out: the file is written by
    # this script, and a smaller file is a shorter parse when the map opens.
    data = lean(scene())
    tight = {"separators": (",", ":"), "ensure_ascii": False}
    with open(out, "w", encoding="utf-8") as f:
        f.write('{"templates":' + json.dumps(data["templates"], **tight) + ',\n"objects":[\n')
        f.write(",\n".join(json.dumps(o, **tight) for o in data["objects"]))
        f.write("]}\n")
    print(out)


if __name__ == "__main__":
    main()
