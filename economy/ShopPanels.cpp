#include "economy/ShopPanels.h"

#include <array>

#include "economy/Purse.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"
#include "shell/Show.h"

namespace economy {

using shell::show;

void Select_Shop_Stuff::onStart() {
    x50 = object().get<engine::Image>();
    x50select = {"x50_select"};
    x50unselect = {"x50"};
    if (x50) x50->sprite = x50select;
}

void Select_Shop_Stuff::Press() {
    if (!x50) return;
    if (x50->sprite == x50unselect)
        x50->sprite = x50select;
    else if (x50->sprite == x50select)
        x50->sprite = x50unselect;
}

void ShopPages::ShowShopCanvas() {
    show(ShopCanvas, true);
    ShopCanvas_Active = true;
    time().setTimeScale(0);
}

void ShopPages::HideShopCanvas() {
    show(ShopCanvas, false);
    ShopCanvas_Active = false;
    time().setTimeScale(1);
}

void ShopPages::showPage(int page) {
    const std::array<engine::ObjectRef*, 3> pages = {&Gold_Canvas, &Diamond_Canvas, &Hot_Canvas};
    const std::array<bool*, 3> flags = {&Gold_Canvas_Active, &Diamond_Canvas_Active,
                                        &Hot_Canvas_Active};
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const bool on = static_cast<int>(k) == page;
        show(*pages[k], on);
        *flags[k] = on;
    }
    time().setTimeScale(page < 0 ? 1.0f : 0.0f);
}

std::string top_bar_manager::BMReaderFile(engine::Engine& engine, const std::string& filename) {
    tmp_BM_Gold = purseText(engine, filename.c_str());
    return tmp_BM_Gold;
}

void ShopCanvasManager::onStart() {
    shown_ = purseChanges();
    if (TopBar_Gold_txt) TopBar_Gold_txt->text = top_bar_manager::BMReaderFile(engine(), kGoldFile);
    if (TopBar_Diamond_txt)
        TopBar_Diamond_txt->text = top_bar_manager::BMReaderFile(engine(), kDiamondFile);
}

void ShopCanvasManager::onFrame() {
    if (shown_ != purseChanges()) onStart();
}

void next_back_controller_shop::showPage(int page) {
    show(Page_1, page == 1);
    show(Page_2, page == 2);
    show(Next_btn_Page2, page == 1);
    show(Back_btn, page == 2);
}

}  // namespace economy
