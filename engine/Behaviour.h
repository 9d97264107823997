#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

class Input;
class Object;
class Routine;
class Time;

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
    // Shortcuts to the engine services game code uses all the time (what they return is
    // declared in engine/Time.h, engine/Input.h and engine/Object.h).
    Time& time() const;
    Input& input() const;
    void log(std::string_view message) const;
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    void loadScene(std::string_view name) const;
    void remove(Object& o) const;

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
