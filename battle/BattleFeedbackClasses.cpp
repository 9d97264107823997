/*
 * Registers six feedback behaviours, tying each to a class name and its public fields to field
 * names through member pointers. The calls don't depend on one another. Only what is listed here
 * goes into the registry, so the running values that a behaviour keeps for itself stay out of it.
 */
#include "battle/BattleFeedbackClasses.h"

#include "battle/BattleProgress.h"
#include "battle/BattleTutorial.h"
#include "battle/BrickHealthBar.h"
#include "battle/ColumnWarning.h"
#include "battle/DamageNumbers.h"
#include "battle/GunLook.h"
#include "engine/Registry.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"

namespace battle {

void registerBattleFeedbackClasses(engine::Registry& registry) {
    registry.add<GunLook>("GunLook").field("slot", &GunLook::slot).field("glyph", &GunLook::glyph);
    registry.add<BrickHealthBar>("BrickHealthBar")
        .field("bar", &BrickHealthBar::bar)
        .field("back", &BrickHealthBar::back)
        .field("width", &BrickHealthBar::width);
    // The only class here that also hands over a static function, resetStatics, beside its fields.
    // Each of its three number styles, plain, strong and weak, has a colour and a size.
    registry.add<DamageNumbers>("DamageNumbers")
        .field("numbers", &DamageNumbers::numbers)
        .field("lifetime", &DamageNumbers::lifetime)
        .field("rise", &DamageNumbers::rise)
        .field("plainColor", &DamageNumbers::plainColor)
        .field("strongColor", &DamageNumbers::strongColor)
        .field("weakColor", &DamageNumbers::weakColor)
        .field("plainSize", &DamageNumbers::plainSize)
        .field("strongSize", &DamageNumbers::strongSize)
        .field("weakSize", &DamageNumbers::weakSize)
        .statics(&DamageNumbers::resetStatics);
    // The combo and gold last shown are not fields: BattleProgress sets them to -1 when it starts.
    registry.add<BattleProgress>("BattleProgress")
        .field("comboText", &BattleProgress::comboText)
        .field("goldText", &BattleProgress::goldText)
        .field("popSeconds", &BattleProgress::popSeconds)
        .field("popGrowth", &BattleProgress::popGrowth);
    registry.add<ColumnWarning>("ColumnWarning")
        .field("warnings", &ColumnWarning::warnings)
        .field("dangerRow", &ColumnWarning::dangerRow)
        .field("flashesPerSecond", &ColumnWarning::flashesPerSecond)
        .field("dimmest", &ColumnWarning::dimmest)
        .field("brightest", &ColumnWarning::brightest);
    registry.add<BattleTutorial>("BattleTutorial")
        .field("chargeHint", &BattleTutorial::chargeHint)
        .field("skillHint", &BattleTutorial::skillHint);
}

}  // namespace battle
