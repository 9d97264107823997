#pragma once

#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace battle {

// The damage of each hit, floating up from the brick for a moment: plain in white, an element
// advantage larger in gold with its "×1.5", a weak hit smaller in grey-blue with its "×0.5". The
// numbers are a few UI texts of the scene, used in turn, empty while not in the air.
class DamageNumbers : public engine::Behaviour {
  public:
    std::vector<engine::ObjectRef> numbers;
    float lifetime = 0.9f;  // seconds on screen
    float rise = 120;       // canvas units it floats up
    engine::Color plainColor{0.95f, 0.96f, 0.97f, 1};
    engine::Color strongColor{1.0f, 0.85f, 0.29f, 1};
    engine::Color weakColor{0.62f, 0.69f, 0.80f, 1};
    float plainSize = 50, strongSize = 62, weakSize = 42;

    static constexpr std::size_t kMost = 16;

    void onCreate() override;
    void onFrame() override;

    // A hit at a world point of the battle's view that took `damage` hit points, with the element
    // wheel's multiplier (1.5, 1 or 0.5). Nothing happens in a scene without the numbers.
    static void show(engine::Vec2 world, float damage, float multiplier);
    static void resetStatics() { current_.reset(); }

  private:
    void place(engine::Vec2 world, float damage, float multiplier);

    struct Floating {
        float age = 0;
        engine::Vec2 from;
        bool on = false;
    };
    std::array<Floating, kMost> floating_{};
    std::size_t next_ = 0;
    static inline engine::ComponentRef<DamageNumbers> current_;
};

}  // namespace battle
