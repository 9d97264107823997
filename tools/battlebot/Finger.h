#pragma once

#include <iosfwd>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace battlebot {

// The bot's only hand on the game: the pointer and touch events a finger (or a headless input
// script) gives the engine, pushed before the frame that is to see them. Each call is one line of
// an input script ("down", "move", "up"), and the finger can write them down as one: played by
// `quarvelin --headless --input`, the script plays the same game.
class Finger {
  public:
    explicit Finger(engine::Engine& engine) : engine_(engine) {}

    void press(engine::Vec2 at);
    void move(engine::Vec2 to);
    void lift(engine::Vec2 at);
    // Writes every event from now on as a script line, numbered by the frame that sees it.
    void recordTo(std::ostream* script) { script_ = script; }
    bool down() const { return down_; }
    engine::Vec2 where() const { return at_; }

    // Where a finger presses an object that is on the screen; false when it is not shown.
    bool pointOf(std::string_view name, engine::Vec2* out) const;
    // The screen point of a world point of the main camera's view.
    engine::Vec2 screenOf(engine::Vec2 world) const;

  private:
    void note(const char* verb, engine::Vec2 at);

    engine::Engine& engine_;
    std::ostream* script_ = nullptr;
    bool down_ = false;
    engine::Vec2 at_;
};

}  // namespace battlebot
