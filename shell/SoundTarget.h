#pragma once

#include <string>

namespace engine {
class Object;
}

namespace shell {

// The object a sound button switches on and off. A scene's music player that finds an older
// one removes itself, so a button pointing at it (or at an object inside it) switches the
// surviving player instead; the stale reference is never touched again.
class SoundTarget {
  public:
    // Looks at the referenced object while it surely exists: when the scene has been set up.
    void bind(engine::Object* referenced);
    bool bound() const { return bound_; }
    engine::Object* resolve(engine::Object* referenced) const;
    void setOn(engine::Object* referenced, bool on) const;
    // The sound object is there and switched on.
    bool isOn(engine::Object* referenced) const;

  private:
    bool bound_ = false;
    bool inMusicPlayer_ = false;
    std::string pathInPlayer_;  // empty: the player itself
};

}  // namespace shell
