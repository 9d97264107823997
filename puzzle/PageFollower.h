#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace puzzle {

class PagedView;

// Keeps a UI group (the map's level numbers) over the page in view of a paging view: it slides
// with the pages while they are dragged or glide, and rests at its place when they rest.
class PageFollower : public engine::Behaviour {
  public:
    engine::ComponentRef<PagedView> view;

    void onStart() override;
    void onFrame() override;

  private:
    engine::Vec2 home_;
};

}  // namespace puzzle
