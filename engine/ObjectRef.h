#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Component.h"

namespace engine {

class Object;

// The engine's id -> object map: every object of the running scene (and of a scene being
// built), until it is destroyed. Ids are never reused, so an id that is no longer here will
// never name another object.
struct ObjectTable {
    std::unordered_map<std::uint64_t, Object*> objects;
};

// A reference to an object that cannot dangle: it resolves to the object while the object
// exists (also while it waits for removal at the end of its frame) and to null once it is
// destroyed, or once its engine is gone. Scene files write it as the object's name.
//
// It converts to `Object*` and from one, so it reads like the pointer it replaces; the
// pointer it gives is good for the current frame, not for keeping.
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(Object* object);  // NOLINT: a pointer is a reference to its object
    ObjectRef(Object& object) : ObjectRef(&object) {}

    // The object, or null once it is destroyed.
    Object* get() const;
    // The object if it exists and is not waiting for removal.
    Object* live() const;
    operator Object*() const { return get(); }  // NOLINT: reads like the pointer it replaces
    Object* operator->() const { return get(); }
    Object& operator*() const { return *get(); }

    std::uint64_t id() const { return id_; }
    // Nothing was ever referenced (a destroyed object's reference is not empty, only null).
    bool empty() const { return id_ == 0; }
    void reset() { *this = ObjectRef(); }

  private:
    std::weak_ptr<const ObjectTable> table_;
    std::uint64_t id_ = 0;
};

// A reference to a component of an object: null once the object is destroyed (components
// live as long as their object). Scene files write it as the name of the object that has one.
template <class T>
class ComponentRef {
  public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(T* component)  // NOLINT: a pointer is a reference to its component
        : object_(component ? &static_cast<const Component*>(component)->object() : nullptr),
          component_(component) {}
    ComponentRef(T& component) : ComponentRef(&component) {}

    T* get() const { return object_.get() ? component_ : nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads like the pointer it replaces
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    const ObjectRef& objectRef() const { return object_; }
    bool empty() const { return object_.empty(); }
    void reset() { *this = ComponentRef(); }

  private:
    ObjectRef object_;
    T* component_ = nullptr;
};

}  // namespace engine
