/*
 * Registers AudioSource and its fields by name. Volume and mute go through their setters, so
 * volume is clamped and either change reaches a voice already started.
 */
#include "engine/AudioSource.h"
#include "engine/BuiltinComponents.h"
#include "engine/Registry.h"

namespace engine {

void registerAudioComponents(Registry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .property<float>("volume", [](AudioSource& s, float v) { s.setVolume(v); })
        .property<bool>("mute", [](AudioSource& s, bool m) { s.setMute(m); });
}

}  // namespace engine
