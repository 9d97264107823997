/*
 * Turns a level grid into block objects the first time a layout goes live and repaints its floors
 * on later showings. Tag, height and trigger flag carry what the ball and the level manager go by,
 * so these three must stay in step with their code. The world is told once the blocks are ready
 * and again when the layout is hidden.
 */
#include "puzzle/PuzzleLayout.h"

#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "puzzle/PuzzleWorld.h"

namespace puzzle {

namespace {

const char* tagOf(Cell cell) {
    switch (cell) {
        case Cell::Wall:
            return "Wall";
        case Cell::Spike:
            return "Wall.Spike";
        case Cell::Magnet:
            return "Magnet";
        case Cell::DoorA:
            return "Door10";
        case Cell::DoorB:
            return "Door11";
        case Cell::DoorIn:
            return "DoorIN";
        case Cell::DoorOut:
            return "DoorOUT";
        default:
            return "Untagged";
    }
}

}  // namespace

PuzzleLayout::PuzzleLayout(PuzzleWorld& world, int level, std::shared_ptr<const LevelGrid> grid,
                           std::string problem)
    : world_(&world), level_(level), grid_(std::move(grid)), problem_(std::move(problem)) {}

void PuzzleLayout::onLiveChanged(bool live) {
    engine::Behaviour::onLiveChanged(live);
    if (!world_) return;
    if (live) {
        if (!built_)
            build();
        else
            reset();
        // Comes after build or reset, so the start block and clean floors are there when the world
        // hears of it.
        world_->layoutShown(*this);
    } else {
        world_->layoutHidden(*this);
    }
}

void PuzzleLayout::build() {
    // Set before the grid check, so a layout with no grid is not built again.
    built_ = true;
    if (!grid_) return;
    for (int r = 1; r <= static_cast<int>(grid_->rows.size()); ++r)
        for (int c = 1; c <= static_cast<int>(grid_->rows[r - 1].size()); ++c) {
            const Cell cell = grid_->at(r, c);
            if (cell == Cell::None) continue;
            const bool solid = cell == Cell::Wall || cell == Cell::Spike;
            engine::Object& block = engine().createObject(
                "Block_" + std::to_string(r) + "_" + std::to_string(c), &object());
            // Put together while inactive, so its collider is made once, in the right plane.
            block.setActive(false);
            block.setTag(tagOf(cell));
            // A wall at row 3, column 4 goes to (4, 0, -3) and a floor to (4, -1, -3).
            block.transform().setLocalPosition(
                {static_cast<float>(c), solid ? 0.0f : -1.0f, static_cast<float>(-r)});
            auto& look = block.add<engine::SpriteRenderer>();
            look.material = cell == Cell::Wall    ? world_->wall
                            : cell == Cell::Spike ? world_->spike
                                                  : world_->ground;
            look.size = solid ? engine::Vec2{1, 1} : engine::Vec2{0.94f, 0.94f};
            look.order = solid ? 1 : 0;
            auto& box = block.add<engine::BoxCollider>();
            box.setPlane(engine::Plane::XZ);
            // Floors, doors and magnets let the ball through and raise onTriggerEnter; walls and
            // spikes stop it and raise onContactBegin.
            box.setTrigger(!solid);
            box.setSize({1, 1, 1});
            block.setActive(true);
            if (!solid) floors_.push_back(&block);
            if (cell == Cell::Start) start_ = &block;
        }
}

// floors_ holds doors and magnets too, so they turn to ground here as well; LoadLevel then gives
// them their looks again.
void PuzzleLayout::reset() {
    for (engine::Object* floor : floors_)
        if (auto* look = floor->get<engine::SpriteRenderer>()) look->material = world_->ground;
}

}  // namespace puzzle
