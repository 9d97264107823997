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
class Collection_Manager : public engine::Behaviour {
  public:
    engine::ObjectRef Collection_Canvas;
    bool Collection_Canvas_Active = false;
    std::int32_t UpgradePrice = battle::kUpgradePayment;
    std::int32_t tmp_BM_Gold = 0;
    float tmp_DataUpgrade = 1;
    engine::ObjectRef Upgrade_btn;

    void ShowCollectionCanvas();
    void HideCollectionCanvas();
};

// Shows one element's gun list panel of five.
class CanVasMenuControl : public engine::Behaviour {
  public:
    engine::ObjectRef GunList_Kim, GunList_Moc, GunList_Thuy, GunList_Hoa, GunList_Tho;
    bool GunList_Kim_Active = false, GunList_Moc_Active = false, GunList_Thuy_Active = false,
         GunList_Hoa_Active = false, GunList_Tho_Active = false;

    void ShowListKim() { showList(0); }
    void ShowListMoc() { showList(1); }
    void ShowListThuy() { showList(2); }
    void ShowListHoa() { showList(3); }
    void ShowListTho() { showList(4); }

  private:
    void showList(int which);
};

// A menu picture that a press turns between its bordered and its plain look.
class Change_Gun_Menu : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::SpriteRenderer> change;
    engine::SpriteRef vien, kovien;

    void onStart() override;
    void onPointerPressed() override;
};

// The collection panel's marker; it does nothing.
class Change_sprite_Collection : public engine::Behaviour {};

}  // namespace economy
