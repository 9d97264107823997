#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace economy {

// A shop item that a press turns between its chosen look ("x50_select") and its plain one
// ("x50").
class Select_Shop_Stuff : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Image> x50;
    engine::SpriteRef x50select, x50unselect;

    void onStart() override;
    void onPointerPressed() override { Press(); }
    // The same for an item drawn on the UI, bound to its button.
    void Press();
};

// The shop panel and its three pages (gold, diamonds, hot offers): at most one page is up, and
// the game behind the shop holds still while it is open.
class ShopPages : public engine::Behaviour {
  public:
    engine::ObjectRef ShopCanvas;
    bool ShopCanvas_Active = false;
    engine::ObjectRef Gold_Canvas;
    bool Gold_Canvas_Active = false;
    engine::ObjectRef Diamond_Canvas;
    bool Diamond_Canvas_Active = false;
    engine::ObjectRef Hot_Canvas;
    bool Hot_Canvas_Active = false;

    void ShowShopCanvas();
    void HideShopCanvas();
    void Show_Gold_Canvas() { showPage(0); }
    void Show_Diamond_Canvas() { showPage(1); }
    void Show_Hot_Canvas() { showPage(2); }
    void Hide_Gold_Canvas() { showPage(-1); }
    void Hide_Diamond_Canvas() { showPage(-1); }
    void Hide_Hot_Canvas() { showPage(-1); }

  private:
    void showPage(int page);
};

class Shop_Canvas_Manager : public ShopPages {};

// The shop's top bar: the same pages, and the reader of the purse files it shows.
class top_bar_manager : public ShopPages {
  public:
    engine::ComponentRef<engine::Text> TopBar_Gold_txt, TopBar_Diamond_txt;
    static inline std::string tmp_BM_Gold = "0";
    // A purse file's amount as text; "0" when it is missing or damaged.
    static std::string BMReaderFile(engine::Engine& engine, const std::string& filename);
};

// The gold and diamond counters of the shop's top bar; a payment shows at once.
class ShopCanvasManager : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> TopBar_Gold_txt, TopBar_Diamond_txt;

    void onStart() override;
    void onFrame() override;

  private:
    std::uint64_t shown_ = 0;
};

// Two pages of shop items with a next and a back button.
class next_back_controller_shop : public engine::Behaviour {
  public:
    engine::ObjectRef Page_1, Page_2, Next_btn_Page2, Back_btn;

    void onStart() override { Go_To_Page_1(); }
    void Go_To_Page_2() { showPage(2); }
    void Go_To_Page_1() { showPage(1); }

  private:
    void showPage(int page);
};

}  // namespace economy
