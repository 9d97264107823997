/*
 * Registers the behaviour classes of the gun economy under string names and binds string keys to
 * their members: field() takes a data member, handler() a member function, statics() the static
 * members. registerEconomyClasses gets a builder for each class and chains the bindings on it. Two
 * templates, gunScreen and shopPages, add what a pair of classes has in common, and bindings of
 * the class's own follow on the builder they return. The compiler checks the members but not the
 * strings, so a renamed member keeps its old key.
 */
#include "economy/EconomyClasses.h"

#include "economy/ArmoryScreen.h"
#include "economy/CollectionPanels.h"
#include "economy/CollectionScreen.h"
#include "economy/DiamondCounter.h"
#include "economy/DiamondOffers.h"
#include "economy/GoldCounter.h"
#include "economy/HotOffers.h"
#include "economy/ShopPanels.h"
#include "engine/Registry.h"
#include "engine/SpriteRenderer.h"
#include "engine/StaticDefaults.h"
#include "engine/UiWidgets.h"

namespace economy {

namespace {

// The fields and handlers the two gun screens share.
template <class Screen>
engine::ClassBuilder<Screen>& gunScreen(engine::ClassBuilder<Screen>& c) {
    // Each member is looked up in the screen the template is used with, so CollectionScreen and
    // ArmoryScreen must both have all of them; taking one out of either class stops the build. In
    // the keys Kim, Moc, Thuy, Hoa and Tho pair with steel, wood, water, fire and earth, for
    // fields and handlers alike.
    return c.field("canvas_Menu", &Screen::menuPanel)
        .field("canvas_List_Gun", &Screen::gunListPanel)
        .field("tab_Kim", &Screen::steelTab)
        .field("tab_Moc", &Screen::woodTab)
        .field("tab_Thuy", &Screen::waterTab)
        .field("tab_Hoa", &Screen::fireTab)
        .field("tab_Tho", &Screen::earthTab)
        .field("ListGunSprites", &Screen::tierSprites)
        .field("Steel_Gun", &Screen::steelRow)
        .field("TabType", &Screen::openElement)
        .field("MainGun_Select_btn", &Screen::mainSlotButton)
        .field("AI_1_Select_btn", &Screen::autoSlot1Button)
        .field("AI_2_Select_btn", &Screen::autoSlot2Button)
        .field("AI_3_Select_btn", &Screen::autoSlot3Button)
        .handler("VLX_Show_List_Gun", &Screen::openGunList)
        .handler("VLX_Show_List_Gun_Main", &Screen::openGunListForMain)
        .handler("VLX_Show_List_Gun_AI1", &Screen::openGunListForAuto1)
        .handler("VLX_Show_List_Gun_AI2", &Screen::openGunListForAuto2)
        .handler("VLX_Show_List_Gun_AI3", &Screen::openGunListForAuto3)
        .handler("VLX_Hide_List_Gun", &Screen::closeGunList)
        .handler("VLX_Show_List_Kim", &Screen::showSteelTab)
        .handler("VLX_Show_List_Moc", &Screen::showWoodTab)
        .handler("VLX_Show_List_Thuy", &Screen::showWaterTab)
        .handler("VLX_Show_List_Hoa", &Screen::showFireTab)
        .handler("VLX_Show_List_Tho", &Screen::showEarthTab)
        .handler("VLX_List_GunChose1", &Screen::choosePlace1)
        .handler("VLX_List_GunChose2", &Screen::choosePlace2)
        .handler("VLX_List_GunChose3", &Screen::choosePlace3)
        .handler("VLX_List_GunChose4", &Screen::choosePlace4);
}

// The page bindings of ShopPageSwitch and ShopTopBar. Both need the four panels and the eight
// handlers under these member names.
template <class Pages>
engine::ClassBuilder<Pages>& shopPages(engine::ClassBuilder<Pages>& c) {
    return c.field("ShopCanvas", &Pages::shopPanel)
        .field("Gold_Canvas", &Pages::goldPage)
        .field("Diamond_Canvas", &Pages::diamondPage)
        .field("Hot_Canvas", &Pages::hotPage)
        .handler("ShowShopCanvas", &Pages::openShop)
        .handler("HideShopCanvas", &Pages::closeShop)
        .handler("Show_Gold_Canvas", &Pages::showGoldPage)
        .handler("Hide_Gold_Canvas", &Pages::hideGoldPage)
        .handler("Show_Diamond_Canvas", &Pages::showDiamondPage)
        .handler("Hide_Diamond_Canvas", &Pages::hideDiamondPage)
        .handler("Show_Hot_Canvas", &Pages::showHotPage)
        .handler("Hide_Hot_Canvas", &Pages::hideHotPage);
}

}  // namespace

// A key belongs to the class it is bound on: Upgrade_btn, buyButton and TopBar_Gold_txt each occur
// on two classes, with a member of each.
void registerEconomyClasses(engine::Registry& registry) {
    registry.add<GoldCounter>("Txt_Gold_Menu").field("Txt_Gold", &GoldCounter::goldText);
    registry.add<DiamondCounter>("Txt_Diamond_Menu")
        .field("Txt_Diamond", &DiamondCounter::diamondText);

    // Kept in a local because gunScreen takes a non-const reference, to which a temporary cannot
    // bind.
    auto collect = registry.add<CollectionScreen>("Collect_gun_control");
    // Of the element rows this class gets only Steel_Gun, from gunScreen. Some keys differ widely
    // from their member: TimeLoading is barLength. The three chosen values are static, one for the
    // class and not one per object, so they go through statics() and not field().
    gunScreen(collect)
        .field("Level_txt", &CollectionScreen::levelLabel)
        .field("ATK_txt", &CollectionScreen::damageLabel)
        .field("Gun_Name_Txt", &CollectionScreen::gunNameLabel)
        .field("armedText", &CollectionScreen::armedText)
        .field("priceText", &CollectionScreen::priceText)
        .field("messageText", &CollectionScreen::messageText)
        .field("emptyNote", &CollectionScreen::emptyNote)
        .field("pickFrame", &CollectionScreen::pickFrame)
        .field("mapIcon", &CollectionScreen::mapIcon)
        .field("listInfo", &CollectionScreen::listInfo)
        .field("Load_level_bar", &CollectionScreen::levelBar)
        .field("TimeLoading", &CollectionScreen::barLength)
        .field("Upgrade_btn", &CollectionScreen::upgradeButton)
        .field("Upgrade_Note", &CollectionScreen::upgradeNote)
        .field("unlockButton", &CollectionScreen::unlockButton)
        .field("unlockNote", &CollectionScreen::unlockNote)
        .handler("VLX_Upgrade_btn", &CollectionScreen::upgradeChosenGun)
        .handler("UnlockNextSlot", &CollectionScreen::unlockNextSlot)
        .statics(engine::defaults(CollectionScreen::chosenTier, CollectionScreen::chosenLevel,
                                  CollectionScreen::chosenGun));
    auto list = registry.add<ArmoryScreen>("List_gun_control");
    // Steel_Gun is bound by gunScreen already; these four complete the five element rows.
    gunScreen(list)
        .field("Wood_Gun", &ArmoryScreen::woodRow)
        .field("Water_Gun", &ArmoryScreen::waterRow)
        .field("Fire_Gun", &ArmoryScreen::fireRow)
        .field("Earth_Gun", &ArmoryScreen::earthRow)
        .statics(engine::defaults(ArmoryScreen::chosenLevel));

    registry.add<CollectionPanel>("Collection_Manager")
        .field("Collection_Canvas", &CollectionPanel::collectionPanel)
        .field("Upgrade_btn", &CollectionPanel::upgradeButton)
        .handler("ShowCollectionCanvas", &CollectionPanel::openCollection)
        .handler("HideCollectionCanvas", &CollectionPanel::closeCollection);
    // One list and one handler per element, so a new element needs both, with the members behind
    // them.
    registry.add<ElementListSwitch>("CanVasMenuControl")
        .field("GunList_Kim", &ElementListSwitch::steelList)
        .field("GunList_Moc", &ElementListSwitch::woodList)
        .field("GunList_Thuy", &ElementListSwitch::waterList)
        .field("GunList_Hoa", &ElementListSwitch::fireList)
        .field("GunList_Tho", &ElementListSwitch::earthList)
        .handler("ShowListKim", &ElementListSwitch::showSteelList)
        .handler("ShowListMoc", &ElementListSwitch::showWoodList)
        .handler("ShowListThuy", &ElementListSwitch::showWaterList)
        .handler("ShowListHoa", &ElementListSwitch::showFireList)
        .handler("ShowListTho", &ElementListSwitch::showEarthList);
    // vien is the bordered look and kovien the unbordered one; only the prefix tells the keys
    // apart.
    registry.add<BorderToggle>("Change_Gun_Menu")
        .field("vien", &BorderToggle::borderedLook)
        .field("kovien", &BorderToggle::unborderedLook);
    registry.add<CollectionMarker>("Change_sprite_Collection");

    // Hot1 to Hot3 and Select1 to Select3 run in step. HotBuy serves all three, so which offer it
    // buys has to come from an earlier choice.
    registry.add<HotOffers>("ShopControl")
        .field("Hot1", &HotOffers::offer1)
        .field("Hot2", &HotOffers::offer2)
        .field("Hot3", &HotOffers::offer3)
        .field("buyButton", &HotOffers::buyButton)
        .field("soldOut", &HotOffers::soldOut)
        .field("message", &HotOffers::message)
        .field("Buy_Note", &HotOffers::buyNote)
        .handler("Select1", &HotOffers::chooseOffer1)
        .handler("Select2", &HotOffers::chooseOffer2)
        .handler("Select3", &HotOffers::chooseOffer3)
        .handler("HotBuy", &HotOffers::buyChosenOffer)
        .statics(engine::defaults(HotOffers::steelTiersOwned, HotOffers::offersElement));
    // The first template argument is 1 for Wood, 2 for Water, 3 for Fire and 4 for Earth, the
    // second the number that ends the key, so ChooseFire2 is chooseOffer<3, 2>. Fixing the pair at
    // compile time makes each handler a member function of its own, which a member pointer can
    // name. Note the key buyNote here against Buy_Note on ShopControl.
    registry.add<DiamondOffers>("DiamondOffers")
        .field("buyButton", &DiamondOffers::buyButton)
        .field("message", &DiamondOffers::message)
        .field("buyNote", &DiamondOffers::buyNote)
        .handler("Buy", &DiamondOffers::buyChosenOffer)
        .handler("ChooseWood1", &DiamondOffers::chooseOffer<1, 1>)
        .handler("ChooseWood2", &DiamondOffers::chooseOffer<1, 2>)
        .handler("ChooseWater1", &DiamondOffers::chooseOffer<2, 1>)
        .handler("ChooseWater2", &DiamondOffers::chooseOffer<2, 2>)
        .handler("ChooseFire1", &DiamondOffers::chooseOffer<3, 1>)
        .handler("ChooseFire2", &DiamondOffers::chooseOffer<3, 2>)
        .handler("ChooseEarth1", &DiamondOffers::chooseOffer<4, 1>)
        .handler("ChooseEarth2", &DiamondOffers::chooseOffer<4, 2>);
    registry.add<ShopItemToggle>("Select_Shop_Stuff").handler("Press", &ShopItemToggle::toggle);
    // Shop_Canvas_Manager, with underscores, is the page switch; ShopCanvasManager, further down,
    // is the class with the purse texts. Mixing up the names picks the wrong class.
    auto shopManager = registry.add<ShopPageSwitch>("Shop_Canvas_Manager");
    shopPages(shopManager);
    auto topBar = registry.add<ShopTopBar>("top_bar_manager");
    // The page bindings come first, then the two purse texts, which the page switch does not have.
    // goldShown is static, so top bars share one value.
    shopPages(topBar)
        .field("TopBar_Gold_txt", &ShopTopBar::goldText)
        .field("TopBar_Diamond_txt", &ShopTopBar::diamondText)
        .statics(engine::defaults(ShopTopBar::goldShown));
    registry.add<ShopPurseCounters>("ShopCanvasManager")
        .field("TopBar_Gold_txt", &ShopPurseCounters::goldText)
        .field("TopBar_Diamond_txt", &ShopPurseCounters::diamondText);
    registry.add<ShopPageTurner>("next_back_controller_shop")
        .field("Page_1", &ShopPageTurner::firstPage)
        .field("Page_2", &ShopPageTurner::secondPage)
        .field("Next_btn_Page2", &ShopPageTurner::nextButton)
        .field("Back_btn", &ShopPageTurner::backButton)
        .handler("Go_To_Page_2", &ShopPageTurner::showSecondPage)
        .handler("Go_To_Page_1", &ShopPageTurner::showFirstPage);
}

}  // namespace economy
