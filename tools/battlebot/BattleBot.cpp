#include "tools/battlebot/BattleBot.h"

#include <cmath>
#include <string>

#include "battle/BattleManager.h"
#include "battle/DragSkill.h"
#include "battle/MainGun.h"
#include "engine/Engine.h"
#include "tools/battlebot/FieldSight.h"
#include "tools/battlebot/Finger.h"
#include "tools/battlebot/SkillAim.h"

namespace battlebot {

using battle::BattleManager;

namespace {

// The finger holds the gun over the middle of the field, clear of the HUD and the skill tray.
constexpr float kPressHeight = 0.52f;  // of the screen's height, from the bottom
// A full charge takes a second (61 frames); a hold twice that long that has not charged never
// will.
constexpr int kFullChargeFrames = 55;
constexpr int kChargeFrames = 120;

}  // namespace

BattleBot::BattleBot(engine::Engine& engine, Finger& finger, BotStyle style)
    : engine_(engine), finger_(finger), style_(style) {
    gun_ = engine_.find("MainGun");
    for (int k = 0; k < 4; ++k)
        icons_[static_cast<std::size_t>(k)] = engine_.find("Skill" + std::to_string(k + 1));
}

engine::Vec2 BattleBot::aimPoint(int column) const {
    // The gun stands under the finger: the finger straight above the column.
    const engine::Vec2 screen = engine_.input().screenSize();
    const float x = battle::BattleState::columnX[static_cast<std::size_t>(column)];
    return {finger_.screenOf({x, 0}).x, screen.y * kPressHeight};
}

int BattleBot::skillToDrop(int* cell) {
    if (!style_.skills) return -1;
    const float now = static_cast<float>(engine_.time().levelTime());
    std::vector<SeenBrick> bricks;
    int best = -1, bestCleared = 0;
    for (int k = 0; k < 4; ++k) {
        const std::size_t s = static_cast<std::size_t>(k);
        if (!style_.whenReady && dropped_[s] &&
            (style_.skillPeriod <= 0 || now - droppedAt_[s] < style_.skillPeriod))
            continue;
        const engine::Object* icon = icons_[s];
        if (!icon) continue;
        // Charged: the icon shows its usable picture.
        const auto* skill = icon->get<battle::SkillIcon>();
        if (!skill || !skill->usable || !skill->usable->enabled()) continue;
        if (bricks.empty()) bricks = lookAtField();
        const auto drop = bestDrop(skill->skillRecord().Skill, bricks);
        if (drop && drop->cleared > bestCleared) {
            best = k;
            bestCleared = drop->cleared;
            *cell = drop->cell;
        }
    }
    return best;
}

void BattleBot::beforeFrame() {
    if (battle::battleState().outcome != battle::Outcome::Playing) {
        if (finger_.down()) finger_.lift(finger_.where());
        step_ = Step::Ready;
        return;
    }
    switch (step_) {
        case Step::Ready: {
            if (resting_ > 0) {
                --resting_;
                return;
            }
            resting_ = style_.reactionFrames;
            int cell = 0;
            if (const int k = skillToDrop(&cell); k >= 0) {
                engine::Vec2 at;
                if (finger_.pointOf("Skill" + std::to_string(k + 1), &at)) {
                    skill_ = k;
                    dropCell_ = cell;
                    finger_.press(at);
                    dragFrom_ = at;
                    dragged_ = 0;
                    step_ = Step::SkillHeld;
                    return;
                }
            }
            const int column = columnNearestTop(lookAtField());
            if (column < 0) return;  // nothing standing: the win is being declared
            target_ = column;
            if (style_.aimErrorPixels > 0) {
                random_ = random_ * 1664525u + 1013904223u;
                aimError_ = (static_cast<float>(random_ >> 8) / 16777216.0f * 2 - 1) *
                            style_.aimErrorPixels;
            }
            finger_.press(aimPoint(target_) + engine::Vec2{aimError_, 0});
            waited_ = 0;
            step_ = Step::Charging;
            return;
        }
        case Step::SkillHeld: {
            const engine::Vec2 to = finger_.screenOf(cellPoint(dropCell_));
            // A finger's drag takes its time; the exact bot jumps there.
            if (++dragged_ < style_.dragFrames) {
                const float t =
                    static_cast<float>(dragged_) / static_cast<float>(style_.dragFrames);
                finger_.move({dragFrom_.x + (to.x - dragFrom_.x) * t,
                              dragFrom_.y + (to.y - dragFrom_.y) * t});
                return;
            }
            finger_.move(to);
            step_ = Step::SkillOverCell;
            return;
        }
        case Step::SkillOverCell: {
            finger_.lift(finger_.where());
            const std::size_t s = static_cast<std::size_t>(skill_);
            dropped_[s] = true;
            droppedAt_[s] = static_cast<float>(engine_.time().levelTime());
            ++skillsDropped_;
            step_ = Step::Ready;
            return;
        }
        case Step::Charging: {
            if (!finger_.down()) {  // lifted by someone else
                step_ = Step::Ready;
                return;
            }
            // The charge is read only once a full one can have come: until the game starts
            // charging, the gauge still holds the last shot's. A press the game never got (a
            // panel or an ad took it) charges nothing: let go and start again.
            if (++waited_ < kFullChargeFrames || battle::MainGun::heldSeconds < 1) {
                if (waited_ > kChargeFrames) {
                    finger_.lift(finger_.where());
                    step_ = Step::Ready;
                }
                return;
            }
            // Charged: aim at the field as it stands once the last bullet has landed.
            if (engine_.findWithTag("MainBullet")) return;
            const int column = columnNearestTop(lookAtField());
            if (column >= 0) target_ = column;
            const engine::Object* gun = gun_;
            const float want = battle::BattleState::columnX[static_cast<std::size_t>(target_)];
            // Off by the aim error: close enough once the gun stands within the column.
            const float near = style_.aimErrorPixels > 0 ? 0.2f : 0.01f;
            if (!gun || std::fabs(gun->transform().position().x - want) > near) {
                finger_.move(aimPoint(target_) + engine::Vec2{aimError_, 0});
                return;
            }
            finger_.lift(finger_.where());
            ++shots_;
            step_ = Step::Ready;
            return;
        }
    }
}

}  // namespace battlebot
