/*
 * Steps the engine by hand around battles: a tap or a wait moves the game on only through the
 * frames run here, which are counted. A tap costs three frames, one pressed and two after the
 * lift.
 */
#include "tools/battlebot/Taps.h"

#include "engine/Engine.h"
#include "tools/battlebot/Finger.h"

namespace battlebot {

namespace {
constexpr float kTapFrame = 1.0f / 60.0f;
}

void Taps::frames(int n) {
    for (int k = 0; k < n; ++k) {
        engine_.frame(kTapFrame);
        ++frames_;
    }
}

bool Taps::tap(std::string_view name) {
    engine::Vec2 at;
    if (!finger_.pointOf(name, &at)) {
        error_ = "\"" + std::string(name) + "\" is not on the screen of " + engine_.sceneName();
        return false;
    }
    finger_.press(at);
    frames(1);
    finger_.lift(at);
    frames(2);
    return true;
}

bool Taps::waitForScene(std::string_view scene, int limit) {
    for (int k = 0; k < limit; ++k) {
        if (engine_.sceneName() == scene) return true;
        frames(1);
    }
    // The last frame run may have brought the scene, so the name is compared once more; read
    // error_ only after false.
    error_ = "the scene " + std::string(scene) + " did not come; on screen: " + engine_.sceneName();
    return engine_.sceneName() == scene;
}

void Taps::closeAd() {
    if (engine_.find("AdCloseButton")) tap("AdCloseButton");
}

}  // namespace battlebot
