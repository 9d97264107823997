#include "economy/EconomyClasses.h"

#include "economy/Collect_gun_control.h"
#include "economy/CollectionPanels.h"
#include "economy/List_gun_control.h"
#include "economy/ShopControl.h"
#include "economy/ShopPanels.h"
#include "economy/Txt_Diamond_Menu.h"
#include "economy/Txt_Gold_Menu.h"
#include "engine/Registry.h"
#include "engine/StaticDefaults.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"

namespace economy {

namespace {

// The fields and handlers the two gun screens share.
template <class Screen>
engine::ClassBuilder<Screen>& gunScreen(engine::ClassBuilder<Screen>& c) {
    return c.field("canvas_Menu", &Screen::canvas_Menu)
        .field("canvas_List_Gun", &Screen::canvas_List_Gun)
        .field("tab_Kim", &Screen::tab_Kim)
        .field("tab_Moc", &Screen::tab_Moc)
        .field("tab_Thuy", &Screen::tab_Thuy)
        .field("tab_Hoa", &Screen::tab_Hoa)
        .field("tab_Tho", &Screen::tab_Tho)
        .field("ListGunSprites", &Screen::ListGunSprites)
        .field("Steel_Gun", &Screen::Steel_Gun)
        .field("TabType", &Screen::TabType)
        .field("MainGun_Select_btn", &Screen::MainGun_Select_btn)
        .field("AI_1_Select_btn", &Screen::AI_1_Select_btn)
        .field("AI_2_Select_btn", &Screen::AI_2_Select_btn)
        .field("AI_3_Select_btn", &Screen::AI_3_Select_btn)
        .handler("VLX_Show_List_Gun", &Screen::VLX_Show_List_Gun)
        .handler("VLX_Show_List_Gun_Main", &Screen::VLX_Show_List_Gun_Main)
        .handler("VLX_Show_List_Gun_AI1", &Screen::VLX_Show_List_Gun_AI1)
        .handler("VLX_Show_List_Gun_AI2", &Screen::VLX_Show_List_Gun_AI2)
        .handler("VLX_Show_List_Gun_AI3", &Screen::VLX_Show_List_Gun_AI3)
        .handler("VLX_Hide_List_Gun", &Screen::VLX_Hide_List_Gun)
        .handler("VLX_Show_List_Kim", &Screen::VLX_Show_List_Kim)
        .handler("VLX_Show_List_Moc", &Screen::VLX_Show_List_Moc)
        .handler("VLX_Show_List_Thuy", &Screen::VLX_Show_List_Thuy)
        .handler("VLX_Show_List_Hoa", &Screen::VLX_Show_List_Hoa)
        .handler("VLX_Show_List_Tho", &Screen::VLX_Show_List_Tho)
        .handler("VLX_List_GunChose1", &Screen::VLX_List_GunChose1)
        .handler("VLX_List_GunChose2", &Screen::VLX_List_GunChose2)
        .handler("VLX_List_GunChose3", &Screen::VLX_List_GunChose3)
        .handler("VLX_List_GunChose4", &Screen::VLX_List_GunChose4);
}

template <class Pages>
engine::ClassBuilder<Pages>& shopPages(engine::ClassBuilder<Pages>& c) {
    return c.field("ShopCanvas", &Pages::ShopCanvas)
        .field("Gold_Canvas", &Pages::Gold_Canvas)
        .field("Diamond_Canvas", &Pages::Diamond_Canvas)
        .field("Hot_Canvas", &Pages::Hot_Canvas)
        .handler("ShowShopCanvas", &Pages::ShowShopCanvas)
        .handler("HideShopCanvas", &Pages::HideShopCanvas)
        .handler("Show_Gold_Canvas", &Pages::Show_Gold_Canvas)
        .handler("Hide_Gold_Canvas", &Pages::Hide_Gold_Canvas)
        .handler("Show_Diamond_Canvas", &Pages::Show_Diamond_Canvas)
        .handler("Hide_Diamond_Canvas", &Pages::Hide_Diamond_Canvas)
        .handler("Show_Hot_Canvas", &Pages::Show_Hot_Canvas)
        .handler("Hide_Hot_Canvas", &Pages::Hide_Hot_Canvas);
}

}  // namespace

void registerEconomyClasses(engine::Registry& registry) {
    registry.add<Txt_Gold_Menu>("Txt_Gold_Menu").field("Txt_Gold", &Txt_Gold_Menu::Txt_Gold);
    registry.add<Txt_Diamond_Menu>("Txt_Diamond_Menu")
        .field("Txt_Diamond", &Txt_Diamond_Menu::Txt_Diamond);

    auto collect = registry.add<Collect_gun_control>("Collect_gun_control");
    gunScreen(collect)
        .field("Level_txt", &Collect_gun_control::Level_txt)
        .field("ATK_txt", &Collect_gun_control::ATK_txt)
        .field("Gun_Name_Txt", &Collect_gun_control::Gun_Name_Txt)
        .field("Load_level_bar", &Collect_gun_control::Load_level_bar)
        .field("TimeLoading", &Collect_gun_control::TimeLoading)
        .field("Upgrade_btn", &Collect_gun_control::Upgrade_btn)
        .handler("VLX_Upgrade_btn", &Collect_gun_control::VLX_Upgrade_btn)
        .statics(engine::defaults(Collect_gun_control::GunSelect, Collect_gun_control::LevelSelect,
                                  Collect_gun_control::tmpMainGun));
    auto list = registry.add<List_gun_control>("List_gun_control");
    gunScreen(list)
        .field("Wood_Gun", &List_gun_control::Wood_Gun)
        .field("Water_Gun", &List_gun_control::Water_Gun)
        .field("Fire_Gun", &List_gun_control::Fire_Gun)
        .field("Earth_Gun", &List_gun_control::Earth_Gun)
        .statics(engine::defaults(List_gun_control::LevelSelect));

    registry.add<Collection_Manager>("Collection_Manager")
        .field("Collection_Canvas", &Collection_Manager::Collection_Canvas)
        .field("Upgrade_btn", &Collection_Manager::Upgrade_btn)
        .handler("ShowCollectionCanvas", &Collection_Manager::ShowCollectionCanvas)
        .handler("HideCollectionCanvas", &Collection_Manager::HideCollectionCanvas);
    registry.add<CanVasMenuControl>("CanVasMenuControl")
        .field("GunList_Kim", &CanVasMenuControl::GunList_Kim)
        .field("GunList_Moc", &CanVasMenuControl::GunList_Moc)
        .field("GunList_Thuy", &CanVasMenuControl::GunList_Thuy)
        .field("GunList_Hoa", &CanVasMenuControl::GunList_Hoa)
        .field("GunList_Tho", &CanVasMenuControl::GunList_Tho)
        .handler("ShowListKim", &CanVasMenuControl::ShowListKim)
        .handler("ShowListMoc", &CanVasMenuControl::ShowListMoc)
        .handler("ShowListThuy", &CanVasMenuControl::ShowListThuy)
        .handler("ShowListHoa", &CanVasMenuControl::ShowListHoa)
        .handler("ShowListTho", &CanVasMenuControl::ShowListTho);
    registry.add<Change_Gun_Menu>("Change_Gun_Menu")
        .field("vien", &Change_Gun_Menu::vien)
        .field("kovien", &Change_Gun_Menu::kovien);
    registry.add<Change_sprite_Collection>("Change_sprite_Collection");

    registry.add<ShopControl>("ShopControl")
        .field("Hot1", &ShopControl::Hot1)
        .field("Hot2", &ShopControl::Hot2)
        .field("Hot3", &ShopControl::Hot3)
        .handler("Select1", &ShopControl::Select1)
        .handler("Select2", &ShopControl::Select2)
        .handler("Select3", &ShopControl::Select3)
        .handler("HotBuy", &ShopControl::HotBuy)
        .statics(engine::defaults(ShopControl::tmp_ListGun, ShopControl::GunType));
    registry.add<Select_Shop_Stuff>("Select_Shop_Stuff")
        .handler("Press", &Select_Shop_Stuff::Press);
    auto shopManager = registry.add<Shop_Canvas_Manager>("Shop_Canvas_Manager");
    shopPages(shopManager);
    auto topBar = registry.add<top_bar_manager>("top_bar_manager");
    shopPages(topBar)
        .field("TopBar_Gold_txt", &top_bar_manager::TopBar_Gold_txt)
        .field("TopBar_Diamond_txt", &top_bar_manager::TopBar_Diamond_txt)
        .statics(engine::defaults(top_bar_manager::tmp_BM_Gold));
    registry.add<ShopCanvasManager>("ShopCanvasManager")
        .field("TopBar_Gold_txt", &ShopCanvasManager::TopBar_Gold_txt)
        .field("TopBar_Diamond_txt", &ShopCanvasManager::TopBar_Diamond_txt);
    registry.add<next_back_controller_shop>("next_back_controller_shop")
        .field("Page_1", &next_back_controller_shop::Page_1)
        .field("Page_2", &next_back_controller_shop::Page_2)
        .field("Next_btn_Page2", &next_back_controller_shop::Next_btn_Page2)
        .field("Back_btn", &next_back_controller_shop::Back_btn)
        .handler("Go_To_Page_2", &next_back_controller_shop::Go_To_Page_2)
        .handler("Go_To_Page_1", &next_back_controller_shop::Go_To_Page_1);
}

}  // namespace economy
