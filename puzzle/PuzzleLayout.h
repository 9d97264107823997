#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "puzzle/LevelFile.h"

namespace puzzle {

class PuzzleWorld;

// One entry of a world's level list. Its blocks ("Block_" row "_" column) are built the first
// time the level manager shows it, so a world scene loads without building 80 boards.
class PuzzleLayout : public engine::Behaviour {
  public:
    PuzzleLayout(PuzzleWorld& world, int level, std::shared_ptr<const LevelGrid> grid,
                 std::string problem);

    int level() const { return level_; }
    // No grid: an empty board (the "COMING SOON" entry, or a level that could not be loaded).
    const LevelGrid* grid() const { return grid_.get(); }
    // Why the level's file was refused; empty when it was not.
    const std::string& problem() const { return problem_; }
    bool built() const { return built_; }
    engine::Object* startBlock() const { return start_; }

  protected:
    void onLiveChanged(bool live) override;

  private:
    void build();
    // Floors back to unpainted: a layout shown again starts clean.
    void reset();

    PuzzleWorld* world_ = nullptr;
    int level_ = 0;
    std::shared_ptr<const LevelGrid> grid_;
    std::string problem_;
    bool built_ = false;
    engine::ObjectRef start_;
    std::vector<engine::ObjectRef> floors_;
};

}  // namespace puzzle
