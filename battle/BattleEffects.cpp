/*
 * Scales an object up from its starting size while fading it out, then removes it once its age
 * reaches the lifetime.
 */
#include "battle/BattleEffects.h"

#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace battle {

void BurstEffect::onStart() {
    baseScale_ = object().transform().localScale().x;
    if (auto* sound = object().get<engine::AudioSource>()) sound->play();
}

void BurstEffect::onFrame() {
    age_ += time().deltaTime();
    // A lifetime of zero or less counts as already over, so the object goes on its first frame.
    const float t = lifetime > 0 ? age_ / lifetime : 1;
    if (t >= 1) {
        remove(object());
        return;
    }
    const float s = baseScale_ * (1 + growth * t);
    object().transform().setLocalScale({s, s, 1});
    if (auto* look = object().get<engine::SpriteRenderer>()) look->setAlpha(1 - t);
}

}  // namespace battle
