#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

// A piece of game logic on an object. The engine calls the hooks in its frame order
// (see docs/architecture.md); every hook is optional.
class Behaviour : public Component {
  public:
    // When the object is created by a scene load or a clone (or first activated).
    virtual void onCreate() {}
    // Once, before the first fixed step or frame hook the behaviour takes part in.
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onFixedStep() {}
    // A solid contact with `other` began (delivered after the physics step).
    virtual void onContactBegin(Object& /*other*/) {}
    // This object's collider entered the trigger of `other`, or `other` entered this trigger.
    virtual void onTriggerEnter(Object& /*other*/) {}
    // The primary pointer pressed on this object's collider; dragged while held since that
    // press (every frame); released after pressing here.
    virtual void onPointerPressed() {}
    virtual void onPointerDragged() {}
    virtual void onPointerReleased() {}

    bool started() const { return started_; }
    bool routineRunning(std::string_view name) const;

  protected:
    // Shortcuts to the engine services game code uses all the time.
    Time& time() const { return engine().time(); }
    Input& input() const { return engine().input(); }
    void log(std::string_view message) const { engine().log().write(message); }
    Object* find(std::string_view name) const { return engine().find(name); }
    Object* findWithTag(std::string_view tag) const { return engine().findWithTag(tag); }
    void loadScene(std::string_view name) const { engine().loadScene(name); }
    void remove(Object& o) const { engine().remove(o); }

    // Timed routines, stopped by name or when the object stops being live.
    void startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    // Calls fn after `delay` seconds of scaled time, then every `period` seconds if period > 0.
    void invoke(std::string name, float delay, std::function<void()> fn, float period = 0);
    void cancelInvoke(std::string_view name);

    void onLiveChanged(bool live) override;

  private:
    friend class Engine;
    bool started_ = false;
    bool created_ = false;
    std::size_t slot_ = static_cast<std::size_t>(-1);  // place in the engine's live list
};

}  // namespace engine
