#include "battle/DragSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "battle/BrickMonster.h"
#include "battle/Challenge.h"
#include "battle/CoordinateText.h"
#include "battle/GameScore.h"
#include "engine/Assets.h"
#include "engine/Body.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Ui.h"

namespace battle {

namespace {

// The bounds between the columns and between the rows: a coordinate below bound k is in
// column (or row) k. Each lies 0.37 or 0.38 above its cell.
constexpr std::array<float, kColumns> kColumnBounds = {-1.93f, -1.18f, -0.43f, 0.33f,
                                                       1.08f,  1.83f,  2.58f};
constexpr std::array<float, kRows> kRowBounds = {-3.03f, -2.28f, -1.53f, -0.78f, -0.02f,
                                                 0.73f,  1.48f,  2.23f,  2.98f,  3.73f};
// The grid's outer edges: half a cell beyond the first column and row.
constexpr float kFieldLeft = -2.68f, kFieldBottom = -3.78f;

// Same-cell tests: positions less than this apart are one point.
constexpr float kSamePoint = 0.00001f;

// A press that moves less than this (screen pixels) is a tap, not a drag.
constexpr float kDragStart = 12;

// Compares squared lengths, which spares the square root. The z difference counts too, so a brick
// off the z = 0 plane does not match a grid point.
bool samePoint(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < kSamePoint * kSamePoint;
}

std::size_t at(int k) {
    return static_cast<std::size_t>(k);
}

}  // namespace

bool pointerInWorld(engine::Engine& engine, engine::Vec2* out) {
    return screenInWorld(engine, engine.input().pointer(), out);
}

bool screenInWorld(engine::Engine& engine, engine::Vec2 screen, engine::Vec2* out) {
    const engine::Camera* camera = engine.ui().mainCamera();
    if (!camera) return false;
    *out = camera->screenToWorld(screen, engine.ui().mapping());
    return true;
}

float SkillIcon::snapX(float value, float previous) {
    for (std::size_t k = 0; k < kColumnBounds.size(); ++k)
        if (value < kColumnBounds[k]) return BattleState::columnX[k];
    return previous;
}

float SkillIcon::snapY(float value, float previous) {
    for (std::size_t k = 0; k < kRowBounds.size(); ++k)
        if (value < kRowBounds[k]) return BattleState::rowY[k];
    return previous;
}

// The left and bottom edges count as inside, the right and top ones do not, so a point that passes
// is below the last bounds and the snap functions find a cell for it.
bool SkillIcon::overField(engine::Vec2 p) {
    return p.x >= kFieldLeft && p.x < kColumnBounds.back() && p.y >= kFieldBottom &&
           p.y < kRowBounds.back();
}

// Entries 0 to 2 are the row below, 3 to 5 the cell's own row and 6 to 8 the row above. Cell 0
// yields 0, 1, 7 and 8, and the other five entries stay kNoCell. The literal steps 6, 7 and 8 rely
// on a grid seven columns wide.
std::array<std::int32_t, 9> SkillIcon::block(int c) {
    std::array<std::int32_t, 9> b;
    b.fill(kNoCell);
    if (c < 0 || c >= kCells) return b;
    // These tests stop a neighbour from wrapping into another row: cell 6 ends its row, and 6 + 1
    // would be the first cell of the next.
    const bool left = c % kColumns != 0, right = c % kColumns != kColumns - 1;
    const bool up = c <= kCells - kColumns - 1, down = c >= kColumns;
    b[4] = c;
    if (left) b[3] = c - 1;
    if (right) b[5] = c + 1;
    if (up) b[7] = c + 7;
    if (down) b[1] = c - 7;
    if (down && left) b[0] = c - 8;
    if (left && up) b[6] = c + 6;
    if (down && right) b[2] = c - 6;
    if (up && right) b[8] = c + 8;
    return b;
}

void SkillIcon::onCreate() {
    Position3x3.fill(kNoCell);
}

void SkillIcon::onStart() {
    homePosition = object().transform().position();
    // Left-handed players have the tray on the other side of the screen.
    if (engine().settings().getBool("battle.leftHandedSkills", false)) {
        homePosition.x = -homePosition.x;
        object().transform().setPosition(homePosition);
    }
    if (usable) usable->setEnabled(false);
    if (locked) locked->setEnabled(true);
    shownReady_ = false;
    rechargeFrom_ = 0;
    readyAt_ = kChargeSeconds;
    challenge_ = challengeOn(engine());
    rechargeSeconds_ =
        challenge_ ? loadSkillRecharge(engine().assets().root()).of(skillRecord().Skill) : 0;
    startTime = static_cast<float>(time().gameTime());
    segments_.clear();
    if (ring)
        for (engine::Object* s : ring->children())
            if (auto* r = s->get<engine::SpriteRenderer>()) segments_.emplace_back(r);
    litSegments_ = -1;
    showCharge();
}

void SkillIcon::onFrame() {
    chargeClock() = static_cast<float>(time().gameTime()) - startTime;
    shownCharge = chargeClock();
    if (charged() != shownReady_) {
        shownReady_ = charged();
        if (usable) usable->setEnabled(shownReady_);
        if (locked) locked->setEnabled(!shownReady_);
    }
    showCharge();
    followFinger();
    // A drag that lost its pointer (an ad came up, the pointer went to the UI) or that a panel
    // or the end of the battle cut short goes home without its skill.
    if (dragging_ && (lastDragFrame_ + 1 < time().frame() || blocked())) {
        mouseDrag() = 0;
        goHome();
    }
}

void SkillIcon::showCharge() {
    if (segments_.empty()) return;
    const float span = readyAt_ - rechargeFrom_;
    const float share =
        span > 0 ? std::clamp((chargeClock() - rechargeFrom_) / span, 0.0f, 1.0f) : 1.0f;
    const int lit = static_cast<int>(std::floor(share * static_cast<float>(segments_.size())));
    if (lit == litSegments_) return;
    litSegments_ = lit;
    for (std::size_t k = 0; k < segments_.size(); ++k)
        if (auto* r = segments_[k].get()) r->setAlpha(static_cast<int>(k) < lit ? 1.0f : 0.18f);
}

bool SkillIcon::blocked() const {
    if (battleState().outcome != Outcome::Playing) return true;
    return pausePanel && pausePanel->activeInHierarchy();
}

void SkillIcon::onPointerDragged() {
    if (finger_ < 0) dragAt(input().pointer());
}

void SkillIcon::onPointerReleased() {
    if (finger_ >= 0) return;  // a second finger drags it, not the pointer
    release();
}

void SkillIcon::release() {
    useSkill();
    mouseDrag() = 0;
    goHome();
}

// A second finger (a touch that is not the pointer) that comes down on the icon drags it by
// its own id, while the first finger goes on holding the gun; its lift drops the skill there,
// and fires nothing.
void SkillIcon::followFinger() {
    const auto& touches = input().touches();
    if (finger_ >= 0) {
        const auto it = std::find_if(touches.begin(), touches.end(),
                                     [&](const engine::Touch& t) { return t.id == finger_; });
        if (it == touches.end()) {  // the finger went to an overlay or was never seen lifting
            finger_ = -1;
            mouseDrag() = 0;
            goHome();
            return;
        }
        // The lift drops the skill where the last move left it.
        if (it->phase == engine::TouchPhase::Ended || it->phase == engine::TouchPhase::Canceled) {
            finger_ = -1;
            release();
        } else {
            dragAt(it->position);
        }
        return;
    }
    if (dragging_) return;  // the pointer has it
    for (const engine::Touch& t : touches) {
        if (!t.extra || t.phase != engine::TouchPhase::Began) continue;
        if (engine().ui().colliderAt(t.position) != &object()) continue;
        finger_ = t.id;
        fingerStart_ = t.position;
        return;
    }
}

void SkillIcon::dragAt(engine::Vec2 screen) {
    if (!charged() || blocked()) return;
    engine::Vec2 p;
    if (!screenInWorld(engine(), screen, &p)) return;
    if (!dragging_) {
        // Only a press that moves is a drag; a tap on the icon uses nothing.
        engine::Vec2 home;
        if (finger_ >= 0) {
            home = fingerStart_;
        } else if (!engine().ui().screenPointOf(object(), &home)) {
            return;
        }
        if (std::hypot(screen.x - home.x, screen.y - home.y) < kDragStart && !overField(p)) return;
        dragging_ = true;
    }
    lastDragFrame_ = time().frame();
    overField_ = overField(p);
    if (overField_) {
        dragPoint.x = snapX(p.x, dragPoint.x);
        dragPoint.y = snapY(p.y, dragPoint.y);
        object().transform().setPosition({dragPoint.x, dragPoint.y, 0});
        showTargets(targets());
    } else {
        object().transform().setPosition({p.x, p.y, 0});
        hideTargets();
    }
    mouseDrag() = 1;
}

void SkillIcon::goHome() {
    dragging_ = false;
    overField_ = false;
    hideTargets();
    object().transform().setPosition(homePosition);
}

void SkillIcon::findDropCell() {
    const engine::Vec3 p = object().transform().position();
    for (std::size_t k = 0; k < BattleState::columnX.size(); ++k)
        if (BattleState::columnX[k] == p.x) {
            x = static_cast<std::int32_t>(k);
            break;
        }
    for (std::size_t k = 0; k < BattleState::rowY.size(); ++k)
        if (BattleState::rowY[k] == p.y) {
            y = static_cast<std::int32_t>(k);
            break;
        }
}

// Not a pure query: collect also updates the drop cell and, depending on the skill, PositionSkill,
// Position3x3 or ColorBM.
std::vector<int> SkillIcon::targets() {
    std::vector<int> out;
    collect(out);
    return out;
}

void SkillIcon::collect(std::vector<int>& out) {
    out.clear();
    // The bricks standing when the skill begins: one the skill removes still counts as standing
    // for the rest of it (the cross of "VH" meets its centre twice), one a bullet or an earlier
    // skill already took does not.
    std::bitset<kCells> alive;
    for (int k = 0; k < kCells; ++k) {
        const engine::Object* b = battleState().bricks[at(k)];
        alive[at(k)] = b && !b->removed();
    }
    findDropCell();
    const engine::Vec3 icon = object().transform().position();
    const std::string& word = skillRecord().Skill;
    const auto pass = [&](bool column) {
        const float mine = column ? icon.x : icon.y;
        for (int k = 0; k < kCells; ++k) {
            if (!alive[at(k)]) continue;
            const engine::Vec3 b = battleState().bricks[at(k)]->transform().position();
            if (sameCoordinate(column ? b.x : b.y, mine)) out.push_back(k);
        }
    };
    if (word == "Vertical") {
        pass(true);
    } else if (word == "Horizontal") {
        pass(false);
    } else if (word == "VH") {
        pass(true);
        pass(false);
    } else if (word == "Boom3x3") {
        dropCell = x + kColumns * y;
        Position3x3 = block(dropCell);
        for (const std::int32_t cell : Position3x3) {
            if (cell < 0 || cell >= kCells) continue;
            tmpPosition2 = {BattleState::columnX[at(cell % kColumns)],
                            BattleState::rowY[at(cell / kColumns)], 0};
            for (int k = 0; k < kCells; ++k)
                if (alive[at(k)] &&
                    samePoint(battleState().bricks[at(k)]->transform().position(), tmpPosition2))
                    out.push_back(k);
        }
    } else if (word == "DmAllColorBM") {
        dropElement = "None";
        for (int k = 0; k < kCells; ++k)
            if (alive[at(k)] && samePoint(battleState().bricks[at(k)]->transform().position(),
                                          {icon.x, icon.y, 0})) {
                x = k;
                dropElement = battleState().cells[at(k)].Material;
                break;
            }
        if (dropElement == "None") return;
        for (int k = 0; k < kCells; ++k)
            if (alive[at(k)] && battleState().cells[at(k)].Material == dropElement)
                out.push_back(k);
    } else if (word == "DmAll") {
        for (int k = 0; k < kCells; ++k)
            if (alive[at(k)]) out.push_back(k);
    }
}

void SkillIcon::useSkill() {
    if (mouseDrag() != 1) return;
    // Nothing lands off the grid, under a panel, or once the battle is decided: a skill cannot
    // clear the field and pay a win after a loss.
    if (!overField_ || blocked()) return;
    ++drops;
    if (challenge_) {
        // Challenge: the icon locks again until its ring has refilled.
        rechargeFrom_ = chargeClock();
        readyAt_ = rechargeFrom_ + rechargeSeconds_;
    }
    std::vector<int> cells;
    collect(cells);
    const bool colour = skillRecord().Skill == "DmAllColorBM";
    removedNow_.reset();
    for (const int k : cells)
        removeBrick(k, colour);
    if (!cells.empty()) engine::vibrate(engine(), 25);
}

void SkillIcon::removeBrick(int cell, bool viaBrickScore) {
    if (cell < 0 || cell >= kCells) return;
    engine::Object* b = battleState().bricks[at(cell)];
    if (!b) return;
    if (!removedNow_[at(cell)]) {
        removedNow_[at(cell)] = true;
        const engine::Vec3 p = b->transform().position();
        remove(*b);
        if (!clearBurst.empty()) engine().instantiate(clearBurst, engine::CloneArgs().at(p));
    }
    battleState().cells[at(cell)].Material = "None";
    engine::Object* scoreText =
        viaBrickScore ? battleState().scoreText.get() : scoreTextObject.get();
    if (!scoreText) scoreText = battleState().scoreText.get();
    if (scoreText)
        if (auto* score = scoreText->get<GameScore>()) score->add(5);
}

void SkillIcon::playClearBurst() {
    if (!clearBurst.empty()) engine().instantiate(clearBurst, engine::CloneArgs());
}

void SkillIcon::showTargets(const std::vector<int>& cells) {
    if (highlight.empty()) return;
    std::size_t used = 0;
    std::bitset<kCells> shown;
    for (const int k : cells) {
        if (shown[at(k)]) continue;
        shown[at(k)] = true;
        if (used == marks_.size()) {
            engine::Object* m = engine().instantiate(highlight, engine::CloneArgs());
            if (!m) return;
            marks_.emplace_back(m);
        }
        if (engine::Object* m = marks_[used]) {
            const engine::Vec3 p = battleState().bricks[at(k)]->transform().position();
            m->transform().setPosition({p.x, p.y, 0});
            if (!m->activeSelf()) m->setActive(true);
        }
        ++used;
    }
    for (std::size_t k = used; k < marks_.size(); ++k)
        if (engine::Object* m = marks_[k]; m && m->activeSelf()) m->setActive(false);
}

void SkillIcon::hideTargets() {
    for (auto& ref : marks_)
        if (engine::Object* m = ref; m && m->activeSelf()) m->setActive(false);
}

}  // namespace battle
