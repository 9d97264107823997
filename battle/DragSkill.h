#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/GunRecord.h"
#include "battle/LevelRecord.h"
#include "battle/MainGun.h"
#include "engine/Behaviour.h"
#include "engine/Body.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"
#include "engine/SpriteRenderer.h"

namespace battle {

// A skill icon of the tray under the field. It is locked for its first seven seconds of game
// time; then the player drags it over the brick grid, where it jumps from cell to cell with the
// cells it would clear lit, and lets go: the skill of its main-gun record clears a column, a
// row, both, a 3 x 3 block, every brick of one element or every brick, 5 points and a burst per
// brick, and the icon goes home. In the game's own rule a skill stays usable; there is no
// recharge. In Challenge (battle/Challenge.h) each use locks the icon again, and its ring refills
// over the skill's recharge time (assets/battle/skills.txt) before the next.
//
// DragSkill1 .. DragSkill4 are the four icons; each has its own charge clock and drag flag.
class SkillIcon : public engine::Behaviour {
  public:
    float distance = 1;
    engine::Vec2 dragPoint;
    engine::Vec3 tmpPosition2;
    engine::Vec3 homePosition;
    std::int32_t i = 0, j = 0;
    std::int32_t x = 0, y = 0;
    std::string dropElement;
    std::int32_t dropCell = 0;
    std::array<std::int32_t, 9> Position3x3{};
    engine::TemplateRef clearBurst;
    engine::ObjectRef scoreTextObject;
    // The usable and locked pictures (Skill_N, Skill_N_lock) and their sprites.
    engine::ComponentRef<engine::SpriteRenderer> usable, locked;
    engine::SpriteRef usableSprite, lockedSprite;
    float shownCharge = 0;
    float startTime = 0;

    // --- the look of the tray ---
    // The ring of segments around the icon that fills while it charges.
    engine::ObjectRef ring;
    // The mark cloned over every brick the skill would clear while it is dragged.
    engine::TemplateRef highlight;
    // The pause panel: no skill is dragged or dropped while it shows.
    engine::ObjectRef pausePanel;

    static constexpr float kChargeSeconds = 7;
    // Skills that have landed on the field since the app started, all icons together.
    static inline std::uint64_t drops = 0;
    static constexpr std::int32_t kNoCell = kCells;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPointerDragged() override;
    void onPointerReleased() override;
    void playClearBurst();

    // True while the icon can be dragged: charged, and in Challenge recharged since its last use.
    bool ready() const { return charged(); }
    // The game time (on this icon's charge clock) at which it is next ready.
    float readyAt() const { return readyAt_; }

    // Applies the skill on the drop cell under the icon (the release rule).
    void useSkill();
    // The cells the skill would clear with the icon where it stands, in the order it clears
    // them (a cell the "VH" cross meets twice is listed twice).
    std::vector<int> targets();

    // The column or row of a snapped coordinate, by the bounds between the cells; -1 left of or
    // below the grid is column or row 0, and beyond the last bound the previous one is kept.
    static float snapX(float x, float previous);
    static float snapY(float y, float previous);
    // True when a world point lies over the brick grid.
    static bool overField(engine::Vec2 p);
    // The 3 x 3 block around cell c: nine cells, kNoCell where the block leaves the grid.
    static std::array<std::int32_t, 9> block(int c);

    virtual std::int32_t& mouseDrag() = 0;
    virtual float& chargeClock() = 0;
    virtual const SkillRecord& skillRecord() const = 0;

  private:
    bool charged() const { return const_cast<SkillIcon*>(this)->chargeClock() >= readyAt_; }
    bool blocked() const;
    void showCharge();
    void goHome();
    void release();
    void followFinger();
    void dragAt(engine::Vec2 screen);
    void findDropCell();
    void collect(std::vector<int>& out);
    void removeBrick(int cell, bool viaBrickScore);
    void showTargets(const std::vector<int>& cells);
    void hideTargets();

    bool dragging_ = false;
    bool overField_ = false;
    std::int64_t finger_ = -1;  // the second finger dragging the icon, -1 for none
    engine::Vec2 fingerStart_;
    std::uint64_t lastDragFrame_ = 0;
    std::bitset<kCells> removedNow_;
    std::vector<engine::ObjectRef> marks_;
    std::vector<engine::ComponentRef<engine::SpriteRenderer>> segments_;
    int litSegments_ = -1;
    // The charge: from rechargeFrom_ to readyAt_ on the charge clock (0 to 7 s at the start; in
    // Challenge, from each use to its recharge time later).
    float rechargeFrom_ = 0;
    float readyAt_ = kChargeSeconds;
    bool challenge_ = false;
    float rechargeSeconds_ = 0;
    bool shownReady_ = false;
};

template <int N>
class DragSkillOf : public SkillIcon {
  public:
    static inline std::int32_t dragging = 0;
    static inline float chargeClockTime = 0;

    std::int32_t& mouseDrag() override { return dragging; }
    float& chargeClock() override { return chargeClockTime; }
    const SkillRecord& skillRecord() const override {
        if constexpr (N == 1) return MainGun::skill1Record;
        if constexpr (N == 2) return MainGun::skill2Record;
        if constexpr (N == 3) return MainGun::skill3Record;
        return MainGun::skill4Record;
    }
};

class DragSkill1 : public DragSkillOf<1> {};
class DragSkill2 : public DragSkillOf<2> {};
class DragSkill3 : public DragSkillOf<3> {};
class DragSkill4 : public DragSkillOf<4> {};

// The world point under the pointer (or a screen point) in the main camera's view; false
// without a camera.
bool pointerInWorld(engine::Engine& engine, engine::Vec2* out);
bool screenInWorld(engine::Engine& engine, engine::Vec2 screen, engine::Vec2* out);

}  // namespace battle
