/*
 * Shows two pulsing hints during play and retires each one when the player has done what it asks.
 * onStart loads a bit mask of the lessons already learnt and sets the words. onFrame then looks
 * for a charged release and for a change in SkillIcon::drops, and hands either event to learnt,
 * which sets the bit and saves the mask.
 */
#include "battle/BattleTutorial.h"

#include <cmath>

#include "battle/BattleState.h"
#include "battle/BattleTexts.h"
#include "battle/DragSkill.h"
#include "battle/MainGun.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace battle {

namespace {

void show(const engine::ObjectRef& ref, bool on) {
    if (engine::Object* o = ref; o && o->activeSelf() != on) o->setActive(on);
}

void say(const engine::ObjectRef& ref, std::string_view words) {
    if (engine::Object* o = ref)
        if (auto* t = o->get<engine::Text>()) t->text = words;
}

}  // namespace

void BattleTutorial::onStart() {
    learnt_ = engine::SaveFile(engine(), kFile).readInt(0, engine::IntRange{0, kBoth});
    // The counter is static and may already have a value, so only a drop made after this start
    // counts as the lesson.
    drops_ = SkillIcon::drops;
    say(chargeHint, texts::kHoldToCharge.text());
    say(skillHint, texts::kDragASkill.text());
    show(chargeHint, (learnt_ & kGun) == 0);
    show(skillHint, false);
    // With the skill tray on the left, the lesson about it moves there too.
    if (engine::Object* hint = skillHint)
        if (auto* rect = hint->get<engine::UiRect>();
            rect && engine().settings().getBool("battle.leftHandedSkills", false)) {
            // Mirrors the hint across its parent: an anchor x of 1 with a position of -40 becomes
            // 0 with 40, the same margin on the other side.
            rect->anchor.x = 1 - rect->anchor.x;
            rect->pivot.x = 1 - rect->pivot.x;
            rect->position.x = -rect->position.x;
            if (auto* t = hint->get<engine::Text>())
                t->align =
                    t->align == engine::TextAlign::Left ? engine::TextAlign::Right : t->align;
        }
}

bool BattleTutorial::skillsCharged() {
    return DragSkill1::chargeClockTime >= SkillIcon::kChargeSeconds ||
           DragSkill2::chargeClockTime >= SkillIcon::kChargeSeconds ||
           DragSkill3::chargeClockTime >= SkillIcon::kChargeSeconds ||
           DragSkill4::chargeClockTime >= SkillIcon::kChargeSeconds;
}

void BattleTutorial::onFrame() {
    if (learnt_ == kBoth) return;
    const bool playing = battleState().outcome == Outcome::Playing;
    // The gun's charge is still full in the frame its finger lets go.
    if ((learnt_ & kGun) == 0 && playing && input().released() && MainGun::heldSeconds >= 1)
        learnt(kGun);
    if (SkillIcon::drops != drops_ && (learnt_ & kSkills) == 0) learnt(kSkills);
    drops_ = SkillIcon::drops;
    // These calls come after the checks above so that a lesson just learnt hides its hint in this
    // frame; once both bits are set, the next frame returns before reaching them.
    show(chargeHint, playing && (learnt_ & kGun) == 0);
    show(skillHint, playing && (learnt_ & kSkills) == 0 && skillsCharged());
    // The lessons breathe, so the eye finds them.
    clock_ += time().unscaledDeltaTime();
    // Swings between 0.5 and 1 about every 1.6 seconds (2 pi / 4).
    const float alpha = 0.75f + 0.25f * std::sin(clock_ * 4.0f);
    for (const engine::ObjectRef* hint : {&chargeHint, &skillHint})
        if (engine::Object* o = *hint; o && o->activeSelf())
            if (auto* t = o->get<engine::Text>()) t->color.a = alpha;
}

void BattleTutorial::learnt(std::int32_t lesson) {
    // A lesson already in the mask causes no second write.
    if ((learnt_ & lesson) == lesson) return;
    learnt_ |= lesson;
    engine::SaveFile(engine(), kFile).writeInt(learnt_);
}

}  // namespace battle
