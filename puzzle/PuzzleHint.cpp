/*
 * Watches the ball and, at each new stop, searches for the quickest way to finish the level from
 * there. onFrame takes a snapshot through resting, restarts the search when the snapshot changes
 * and otherwise advances it by a slice; the finished plan drives both the dead-end banner and the
 * arrow. A press on the hint button may come before the answer, so the wish is remembered and
 * served when the search ends.
 */
#include "puzzle/PuzzleHint.h"

#include <cmath>

#include "engine/Body.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"
#include "puzzle/PuzzleBall.h"
#include "puzzle/PuzzleLayout.h"
#include "puzzle/PuzzleLevelManager.h"
#include "puzzle/PuzzleWorld.h"
#include "shell/Show.h"

namespace puzzle {

using shell::show;

namespace {

constexpr int kColumns = LevelGrid::kMaxColumns;
// The solver's clock runs a little ahead of the ball's; a time-short verdict needs this margin.
constexpr double kTimeMargin = 0.5;

bool isFloor(Cell c) {
    return c == Cell::Floor || c == Cell::Start;
}

}  // namespace

void PuzzleHint::onStart() {
    hideArrow();
    show(deadEnd, false);
    newAttempt();
}

// An empty Rest has cell -1, which no real stop has, so the first stop afterwards counts as new
// and starts a search.
void PuzzleHint::newAttempt() {
    level_ = PuzzleLevelManager::playingLevel;
    hintsLeft_ = hintsPerLevel;
    if (count) count->text = std::to_string(hintsLeft_);
    search_.reset();
    known_ = false;
    wanted_ = false;
    rest_ = Rest{};
    hideArrow();
    show(deadEnd, false);
}

bool PuzzleHint::deadEndShown() const {
    engine::Object* banner = deadEnd;
    return banner && banner->activeInHierarchy();
}

bool PuzzleHint::underPanel() const {
    if (time().timeScale() == 0) return true;
    for (engine::Object* panel : panels)
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

bool PuzzleHint::resting(Rest* out) const {
    if (!world || !ball || !manager || manager->worldFinished()) return false;
    if (PuzzleBall::lost != 0 || PuzzleBall::winRecorded != 0) return false;
    engine::Object& ballObject = ball->MainBall ? *ball->MainBall : ball->object();
    if (!ballObject.activeInHierarchy() || ball->rolling != 0) return false;
    if (engine::Body* body = ballObject.get<engine::Body>())
        if (!body->isKinematic() && body->velocity().sqrMagnitude() > 1e-6f) return false;
    const auto& layouts = world->layouts();
    const int entry = PuzzleLevelManager::playingLevel - 1;
    if (entry < 0 || entry >= static_cast<int>(layouts.size())) return false;
    const LevelGrid* grid = layouts[static_cast<std::size_t>(entry)]->grid();
    if (!grid) return false;
    const engine::Vec3 at = ballObject.transform().position();
    // Row r lies at z = -r (PuzzleLayout::build), so x 4, z -3 is row 3, column 4. Cells are then
    // numbered row by row from 0, which makes row 2, column 1 equal to kColumns.
    const int row = static_cast<int>(std::lround(-at.z));
    const int column = static_cast<int>(std::lround(at.x));
    if (row < 1 || row > LevelGrid::kMaxRows || column < 1 || column > kColumns) return false;
    out->cell = (row - 1) * kColumns + column - 1;
    out->doorsOn = ball->doorTaken == 0;
    out->magnet = ball->magnetHolding == 1;
    out->painted = CellSet{};
    // Paint is read off the blocks by the same "Ground" test as the ball's win check; doors and
    // magnets take no paint and are left out.
    for (int r = 1; r <= static_cast<int>(grid->rows.size()); ++r)
        for (int c = 1; c <= kColumns; ++c) {
            if (!isFloor(grid->at(r, c))) continue;
            engine::Object* block = find("Block_" + std::to_string(r) + "_" + std::to_string(c));
            auto* look = block ? block->get<engine::SpriteRenderer>() : nullptr;
            if (look && look->material.name.find("Ground") == std::string::npos)
                out->painted.set((r - 1) * kColumns + c - 1);
        }
    return true;
}

void PuzzleHint::onFrame() {
    if (PuzzleLevelManager::playingLevel != level_) newAttempt();
    Rest now;
    if (!resting(&now)) {
        // Rolling, won or lost: the arrow's swipe is taken or no longer matters.
        if (ball && ball->rolling != 0) hideArrow();
        if (PuzzleBall::winRecorded != 0 || PuzzleBall::lost != 0) {
            hideArrow();
            show(deadEnd, false);
        }
        return;
    }
    // Paint, doors and magnet count as well as the cell: when a magnet lets go, a new search
    // starts though the ball has not moved.
    if (!(now == rest_)) {
        // A new stop: plan from it afresh.
        hideArrow();
        rest_ = now;
        known_ = false;
        const auto& layouts = world->layouts();
        const LevelGrid* grid =
            layouts[static_cast<std::size_t>(PuzzleLevelManager::playingLevel - 1)]->grid();
        // The solver is built from the grid alone, so it is kept from stop to stop. resting has
        // already checked that the entry and its grid exist.
        if (grid != grid_ || !solver_) {
            solver_ = std::make_unique<Solver>(*grid);
            grid_ = grid;
        }
        SolverState state;
        state.cell = now.cell;
        state.painted = now.painted;
        state.doorsOn = now.doorsOn;
        // The search gets what is left of the hold: with TimeMagnet 2 and the catch 0.5 s ago, 1.5
        // s.
        if (now.magnet)
            state.magnetSeconds = std::max(0.0, static_cast<double>(ball->TimeMagnet) -
                                                    (time().gameTime() - ball->magnetSince));
        search_ = std::make_unique<FastestSearch>(*solver_, state);
    }
    if (search_ && search_->advance(static_cast<std::size_t>(std::max(statesPerFrame, 1)))) {
        plan_ = search_->plan();
        search_.reset();
        known_ = true;
        answered();
    } else if (known_) {
        // The clock runs on while the ball rests: the way may become too long for it.
        showDeadEnd();
    }
}

void PuzzleHint::showDeadEnd() {
    // With 20 s left a plan of 20.4 s still passes and one of 20.6 s brings up the banner.
    // plan_.seconds stays fixed during a rest while TimeLeft falls.
    const bool tooLate = plan_.found && plan_.seconds > PuzzleLevelManager::TimeLeft + kTimeMargin;
    show(deadEnd, !plan_.found || tooLate);
}

void PuzzleHint::answered() {
    showDeadEnd();
    if (wanted_) {
        wanted_ = false;
        ShowHint();
    }
}

// A hint is spent only after these checks, so presses under a panel, during a dead end or with an
// arrow already up cost nothing.
void PuzzleHint::ShowHint() {
    if (underPanel() || hintsLeft_ <= 0 || shown_ != 0) return;
    Rest now;
    if (!resting(&now) || !(now == rest_)) return;
    if (!known_) {
        wanted_ = true;  // shown as soon as the search has its answer
        return;
    }
    if (!plan_.found || plan_.moves.empty() || deadEndShown()) return;
    hintsLeft_ -= 1;
    if (count) count->text = std::to_string(hintsLeft_);
    showArrow(plan_.moves.front());
    log("Hint: " + std::string(1, plan_.moves.front()));
}

void PuzzleHint::showArrow(char move) {
    shown_ = move;
    engine::Object* a = arrow;
    if (!a || !ball) return;
    engine::Object& ballObject = ball->MainBall ? *ball->MainBall : ball->object();
    const engine::Vec3 at = ballObject.transform().position();
    const float dx = move == 'R' ? 0.8f : move == 'L' ? -0.8f : 0.0f;
    const float dz = move == 'U' ? 0.8f : move == 'D' ? -0.8f : 0.0f;
    // For 'R' with the ball at x 4, the arrow stands at x 4.8, half a unit above the ball.
    a->transform().setPosition({at.x + dx, at.y + 0.5f, at.z + dz});
    if (auto* look = a->get<engine::SpriteRenderer>())
        look->sprite.name = std::string("hint_") + move;
    show(a, true);
}

void PuzzleHint::hideArrow() {
    shown_ = 0;
    show(arrow, false);
}

}  // namespace puzzle
