#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace economy {

// The shop's hot offers: Steel guns of tiers 2, 3 and 4 at their prices (battle/GunEconomy.h). An
// offer of a gun already owned is hidden when the shop opens, and shown as owned once bought.
class ShopControl : public engine::Behaviour {
  public:
    std::int32_t SelectItem = 0;
    engine::ObjectRef Hot1, Hot2, Hot3;
    static inline std::string tmp_ListGun = "1";
    static inline std::string GunType = "Steel";

    void onStart() override;
    void Select1() { select(1); }
    void Select2() { select(2); }
    void Select3() { select(3); }
    void HotBuy();


  private:
    void select(int item);
    // An offer bought: its price gives way to its "<offer>_Owned" mark.
    void showOwned(int item);
};

}  // namespace economy
