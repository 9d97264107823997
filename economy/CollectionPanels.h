#pragma once

#include <cstdint>
#include <string>

#include "battle/GunEconomy.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class SpriteRenderer;
}

namespace economy {

// Opens and closes the collection panel; the game behind it holds still while it is up.
class CollectionPanel : public engine::Behaviour {
  public:
    engine::ObjectRef collectionPanel;
    bool collectionPanelUp = false;
    std::int32_t upgradePayment = battle::kUpgradePayment;
    std::int32_t goldShown = 0;
    float paidShown = 1;
    engine::ObjectRef upgradeButton;

    void openCollection();
    void closeCollection();
};

// Shows one element's gun list panel of five.
class ElementListSwitch : public engine::Behaviour {
  public:
    engine::ObjectRef steelList, woodList, waterList, fireList, earthList;
    bool steelListUp = false, woodListUp = false, waterListUp = false, fireListUp = false,
         earthListUp = false;

    void showSteelList() { showList(0); }
    void showWoodList() { showList(1); }
    void showWaterList() { showList(2); }
    void showFireList() { showList(3); }
    void showEarthList() { showList(4); }

  private:
    void showList(int which);
};

// A menu picture that a press turns between its bordered and its plain look.
class BorderToggle : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::SpriteRenderer> renderer;
    engine::SpriteRef borderedLook, unborderedLook;

    void onStart() override;
    void onPointerPressed() override;
};

// The collection panel's marker; it does nothing.
class CollectionMarker : public engine::Behaviour {};

}  // namespace economy
