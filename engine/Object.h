#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class Object;

// Position, scale and rotation of an object relative to its parent. World values compose by
// translation and scale only; the rotation (degrees, around the viewing axis) is for drawing.
class Transform {
  public:
    Vec3 localPosition() const { return local_; }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s);
    float localRotation() const { return rotation_; }
    void setLocalRotation(float degrees);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 lossyScale() const;
    float rotation() const;

    Object* parent() const;
    // Whether this transform or one of its parents' changed after the engine's transform clock
    // read `since` (Engine::transformClock): what moved since a collider last looked.
    bool changedSince(std::uint64_t since) const;

  private:
    friend class Object;
    friend class SceneLoader;
    void touch();
    Object* owner_ = nullptr;
    std::uint64_t changed_ = 0;  // the engine's transform clock at the last change
    Vec3 local_{};
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
};

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::uint64_t id() const { return id_; }
    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    void setParent(Object* parent, bool keepWorldPosition = true);
    // Child by name, searched depth-first among all descendants (active or not).
    Object* findChild(std::string_view name) const;

    // Marks the object (and its children) to survive scene loads.
    void surviveLoads();
    bool survivesLoads() const { return survive_; }
    // The object is waiting for removal at the end of the frame.
    bool removed() const { return removed_; }

    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    Component* getByClass(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Component& add(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(add(std::make_unique<T>(std::forward<Args>(args)...)));
    }

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class SceneLoader;
    Object(Engine& engine, std::uint64_t id, std::string name);
    void refreshActive(bool parentActive);
    void setLiveComponents(bool live);

    Engine* engine_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once the object is in the running scene and active
    bool inScene_ = false;            // registered with the engine (not a staged load)
    bool survive_ = false;
    bool removed_ = false;
    Transform transform_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::size_t nameSlot_ = 0;  // places in the engine's name and tag indices
    std::size_t tagSlot_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
