#pragma once

#include <string>

namespace engine {

class Object;
class Engine;
struct ClassInfo;

// Anything attached to an object: behaviours, renderers, colliders, UI widgets, sound sources.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Engine& engine() const;
    // The registered class name ("SpriteRenderer", "VLX_BallController"); empty if unregistered.
    const std::string& className() const;
    const ClassInfo* classInfo() const { return class_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy and not being removed.
    bool isLive() const;

  protected:
    // The object joined the running scene (after every field of the scene was set).
    virtual void onAttach() {}
    // The component became live or stopped being live (activation, enabling, removal).
    virtual void onLiveChanged(bool /*live*/) {}
    // Just before the component is destroyed; the object is still reachable.
    virtual void onDetach() {}

  private:
    friend class Object;
    friend class Engine;
    friend class Registry;
    friend class SceneLoader;
    Object* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
};

}  // namespace engine
