#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace engine {
class Image;
}

namespace battle {

// The battle's time bar: it runs down over the level time, and its two star markers stand where
// the bar's fill equals the share of time that must be left for two and three stars. When the
// time is up the battle stops and the lose panel shows.
class BattleTimeBar : public engine::Behaviour {
  public:
    // The bar's image; null once its scene has gone.
    static inline engine::ComponentRef<engine::Image> barImage;
    static inline float maxTime = 300;
    static inline float timeLeft = 0;
    float threeStarLength = 0;
    float threeStarX = 0;
    float barWidth = 0;
    float twoStarLength = 0;
    float twoStarX = 0;
    static inline float twoStarShare = 0;
    static inline float threeStarShare = 0;
    engine::ObjectRef star1;
    engine::ObjectRef star2;
    engine::ObjectRef star3;
    engine::Vec2 starPosition;
    std::int32_t check = 0;
    // Where the bar starts in its markers' coordinates and how long it is.
    float barStart = 54.2f;
    float barLength = 338.09998f;
    engine::ObjectRef losePanel;

    void onCreate() override;
    void onFrame() override;

  private:
    void setUp();
    void placeMarker(engine::Object* star, float x);
};

}  // namespace battle
