#pragma once

#include <string_view>

#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace battlebot {

// The bot's only hand on the game: the pointer and touch events a finger (or a headless input
// script) gives the engine, pushed before the frame that is to see them.
class Finger {
  public:
    explicit Finger(engine::Engine& engine) : engine_(engine) {}

    void press(engine::Vec2 at);
    void move(engine::Vec2 to);
    void lift(engine::Vec2 at);
    bool down() const { return down_; }
    engine::Vec2 where() const { return at_; }

    // Where a finger presses an object that is on the screen; false when it is not shown.
    bool pointOf(std::string_view name, engine::Vec2* out) const;
    // The screen point of a world point of the main camera's view.
    engine::Vec2 screenOf(engine::Vec2 world) const;

  private:
    engine::Engine& engine_;
    bool down_ = false;
    engine::Vec2 at_;
};

}  // namespace battlebot
