#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace puzzle {

class PuzzleLevelManager;
class PuzzleLayout;
class PuzzleBall;

// Turns a world's level files into the level manager's list of layouts when the world scene
// loads, and sets the ball, the camera and the problem message up for each layout shown.
class PuzzleWorld : public engine::Behaviour {
  public:
    // The world whose files are read; empty: the scene's name.
    std::string world;
    std::int32_t levels = 80;
    engine::ComponentRef<PuzzleLevelManager> manager;
    engine::ComponentRef<PuzzleBall> ball;
    engine::ComponentRef<engine::Camera> camera;
    // Shown instead of a board when a level's file is missing or refused.
    engine::ComponentRef<engine::Text> message;
    engine::MaterialRef ground{"Ground"}, wall{"Wall"}, spike{"Spike"};

    void onCreate() override;

    const std::vector<PuzzleLayout*>& layouts() const { return layouts_; }

    // Called by a layout when the level manager shows or hides it.
    void layoutShown(PuzzleLayout& layout);
    void layoutHidden(PuzzleLayout& layout);

  private:
    std::vector<PuzzleLayout*> layouts_;
};

}  // namespace puzzle
