#!/usr/bin/env python3
"""Writes assets/scenes/Menu.json, the battle map: five pages of twenty level buttons, each
with three star markers, the purse counters, the chosen level's title and the play button.

Usage: tools/menu_scene.py [OUTPUT]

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


def level_button(n, k):
    stars = [{"name": f"{n}_{s + 1}", "position": [dx, dy],
              "components": [{"type": "SpriteRenderer", "sprite": "star_off",
                              "size": [0.46, 0.46], "order": 1}]}
             for s, (dx, dy) in enumerate(STARS)]
    return {"name": f"Level_{n}", "position": [XS[k % 4], YS[k // 4]],
            "components": [
                {"type": "SpriteRenderer", "sprite": "Black", "size": [1.9, 1.9]},
                {"type": "BoxCollider", "size": [1.9, 1.9], "enabled": False},
                {"type": "Level01", "Black": "Black", "Blue": "Blue", "BlueChose": "BlueChose",
                 "BlueLight": "BlueLight", "BlueLightChose": "BlueLightChose",
                 "light_star": "star_on"}],
            "children": stars}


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
        ui("MapTitle", [0.5, 1], [0.5, 0.5], [0, -262], [900, 110], text("BATTLE", 88)),
        ui("Level_txt_Menu", [0.5, 1], [0.5, 0.5], [0, -360], [900, 80],
           text("WORLD 1 - 01", 50, "#ffb648"), {"type": "Level_txt_Menu"}),
        ui("LevelNumbers", [0.5, 0.5], [0.5, 0.5], [0, 0], [1080, 1920],
           {"type": "PageFollower", "view": "ScrollView"}, children=numbers),
        ui("PlayButton", [0.5, 0], [0.5, 0], [0, 70], [620, 170], image("button", "#d0455a"),
           {"type": "Button", "onClick": [PLAY]},
           children=[
               ui("PlayButtonIcon", [0, 0.5], [0, 0.5], [44, 0], [85.0, 85.0],
                  image("icon_play")),
               ui("PlayButtonLabel", [0.5, 0.5], [0.5, 0.5], [34.0, 0], [450, 170],
                  text("PLAY", 72))]),
    ]}


def scene():
    pages = [{"name": f"MapPage{p + 1}",
              "children": [level_button(p * BUTTONS_PER_PAGE + k + 1, k)
                           for k in range(BUTTONS_PER_PAGE)]}
             for p in range(PAGES)]
    return {
        "templates": {"Dot": {"name": "Dot", "position": [0, -20.33], "children": [
            {"name": "DotLook", "components": [
                {"type": "SpriteRenderer", "sprite": "dot", "size": [0.36, 0.36],
                 "order": 5}]}]}},
        "objects": [
            {"name": "Main Camera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "size": 9.6, "plane": "xy",
                             "background": "#1d2230"}]},
            # Before the level buttons: its creation opens their progress display.
            {"name": "BattleMap", "components": [{"type": "BattleMap", "TextLevel01":
                [None] + [f"TextLevel01_{k + 1}" for k in range(BUTTONS_PER_PAGE)]}]},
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
            canvas(),
        ]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(here), "assets", "scenes", "Menu.json")
    with open(out, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print(out)


if __name__ == "__main__":
    main()
