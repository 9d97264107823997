#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Refs.h"

namespace puzzle {

// A button drawn on a page of a paging view (a sprite with a collider, moving with its page):
// a tap calls its handlers, a swipe that begins on it only turns the page.
class PageButton : public engine::Behaviour {
  public:
    std::vector<engine::HandlerBinding> onClick;
    // Furthest the pointer may travel, in screen pixels, for the press to count as a tap.
    float maxTravel = 40;

    void onPointerPressed() override;
    void onPointerReleased() override;

  private:
    engine::Vec2 pressedAt_;
};

}  // namespace puzzle
