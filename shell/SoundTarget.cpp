/*
 * Works out which object a sound button really switches. bind must run while the referenced object
 * exists; resolve then relies on what bind recorded, and setOn and isOn both go through resolve.
 */
#include "shell/SoundTarget.h"

#include "engine/Object.h"
#include "shell/MusicPlayer.h"

namespace shell {

void SoundTarget::bind(engine::Object* referenced) {
    bound_ = referenced != nullptr;
    inMusicPlayer_ = false;
    pathInPlayer_.clear();
    for (engine::Object* o = referenced; o; o = o->parent()) {
        if (o->get<MusicPlayer>()) {
            inMusicPlayer_ = true;
            // Left empty when the reference is the player itself; otherwise findChild looks for
            // this name in the surviving player.
            if (o != referenced) pathInPlayer_ = referenced->name();
            return;
        }
    }
}

engine::Object* SoundTarget::resolve(engine::Object* referenced) const {
    if (!inMusicPlayer_) return referenced;
    // With no live player, setOn does nothing and isOn answers false.
    if (!MusicPlayer::musicLive()) return nullptr;
    engine::Object& player = MusicPlayer::music->object();
    return pathInPlayer_.empty() ? &player : player.findChild(pathInPlayer_);
}

void SoundTarget::setOn(engine::Object* referenced, bool on) const {
    if (engine::Object* o = resolve(referenced)) o->setActive(on);
}

bool SoundTarget::isOn(engine::Object* referenced) const {
    engine::Object* o = resolve(referenced);
    return o && o->activeSelf();
}

}  // namespace shell
