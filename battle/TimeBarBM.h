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
class TimeBarBM : public engine::Behaviour {
  public:
    // The bar's image; null once its scene has gone.
    static inline engine::ComponentRef<engine::Image> loading_bar;
    static inline float maxTime = 300;
    static inline float timeLeft = 0;
    float Len3Star = 0;
    float XPos3Star = 0;
    float LenBar = 0;
    float Len2Star = 0;
    float XPos2Star = 0;
    static inline float XS2Star = 0;
    static inline float XS3Star = 0;
    engine::ObjectRef star1;
    engine::ObjectRef star2;
    engine::ObjectRef star3;
    engine::Vec2 starPosition;
    std::int32_t check = 0;
    // Where the bar starts in its markers' coordinates and how long it is.
    float BarStart = 54.2f;
    float BarLength = 338.09998f;
    engine::ObjectRef LoseCanvas;

    void onCreate() override;
    void onFrame() override;

  private:
    void setUp();
    void placeMarker(engine::Object* star, float x);
};

}  // namespace battle
