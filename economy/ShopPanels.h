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
class ShopItemToggle : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Image> image;
    engine::SpriteRef chosenLook, plainLook;

    void onStart() override;
    void onPointerPressed() override { toggle(); }
    // The same for an item drawn on the UI, bound to its button.
    void toggle();
};

// The shop panel and its three pages (gold, diamonds, hot offers): at most one page is up, and
// the game behind the shop holds still while it is open.
class ShopPages : public engine::Behaviour {
  public:
    engine::ObjectRef shopPanel;
    bool shopPanelUp = false;
    engine::ObjectRef goldPage;
    bool goldPageUp = false;
    engine::ObjectRef diamondPage;
    bool diamondPageUp = false;
    engine::ObjectRef hotPage;
    bool hotPageUp = false;

    void openShop();
    void closeShop();
    void showGoldPage() { showPage(0); }
    void showDiamondPage() { showPage(1); }
    void showHotPage() { showPage(2); }
    void hideGoldPage() { showPage(-1); }
    void hideDiamondPage() { showPage(-1); }
    void hideHotPage() { showPage(-1); }

  private:
    void showPage(int page);
};

class ShopPageSwitch : public ShopPages {};

// The shop's top bar: the same pages, and the reader of the purse files it shows.
class ShopTopBar : public ShopPages {
  public:
    engine::ComponentRef<engine::Text> goldText, diamondText;
    static inline std::string goldShown = "0";
    // A purse file's amount as text; "0" when it is missing or damaged.
    static std::string readPurse(engine::Engine& engine, const std::string& filename);
};

// The gold and diamond counters of the shop's top bar; a payment shows at once.
class ShopPurseCounters : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> goldText, diamondText;

    void onStart() override;
    void onFrame() override;

  private:
    std::uint64_t shown_ = 0;
};

// Two pages of shop items with a next and a back button.
class ShopPageTurner : public engine::Behaviour {
  public:
    engine::ObjectRef firstPage, secondPage, nextButton, backButton;

    void onStart() override { showFirstPage(); }
    void showSecondPage() { showPage(2); }
    void showFirstPage() { showPage(1); }

  private:
    void showPage(int page);
};

}  // namespace economy
