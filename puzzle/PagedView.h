#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Refs.h"
#include "shell/LevelChoice.h"

namespace puzzle {

// A horizontally paged view: the pages sit side by side under one parent, which follows the
// finger while it is held and then glides to the page the swipe settled on.
class PagedView : public engine::Behaviour {
  public:
    std::vector<engine::ObjectRef> objects;
    engine::ObjectRef objectsParent;
    engine::ObjectRef positionIndicatorsParent;
    float minDistanceToScroll = 0;
    float distanceBetweenIndicators = 1;
    float twoObjectsDistance = 0;
    engine::TemplateRef indicatorPrefabRef;
    engine::SpriteRef blankSpriteRef;
    engine::SpriteRef SelectedSpriteRef;
    std::vector<float> positions;
    std::vector<engine::ObjectRef> indicators;
    engine::Vec3 targetPosition;
    engine::Vec3 positionDiff;
    std::int32_t maxScreens = 0;
    static inline std::int32_t& pageInView = shell::MapPage::pageInView;
    static inline std::int32_t& openOn = shell::MapPage::openOn;
    bool moving = false;
    bool performLerp = false;
    float currentPosition = 0;
    float startingPosition = 0;

    // The dots sit this far above their template's own height.
    static constexpr float kIndicatorRise = 13.83f;

    void onStart() override;
    void onFrame() override;

  private:
    void layOutPages();
    void makeIndicators();
    void refreshIndicators();
    void settle();
    void glide();
    bool pointerInWorld(engine::Vec3* out) const;
    bool oneFingerDown() const;
};

}  // namespace puzzle
