/*
 * Keeps the tree of objects, their transforms and the live state of their components. World
 * positions, scales and rotations are not stored but worked out through the parents on each call,
 * so a move stamps only the transform it was made on. A component is live when it is enabled and
 * its object is active in the hierarchy and not marked removed. Changes to activity, parent or
 * enabling lead back to that rule, and onLiveChanged() hears of each flip.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

// --- Transform ---

Object* Transform::parent() const {
    return owner_ ? owner_->parent_ : nullptr;
}

void Transform::touch() {
    if (owner_) changed_ = owner_->engine_->tickTransforms();
}

// A parent's move does not stamp its children, so the whole chain is checked. A change stamped
// exactly `since` counts as already seen.
bool Transform::changedSince(std::uint64_t since) const {
    for (const Object* o = owner_; o; o = o->parent_)
        if (o->transform_.changed_ > since) return true;
    return false;
}

void Transform::setLocalPosition(Vec3 p) {
    local_ = p;
    touch();
}

void Transform::setLocalScale(Vec3 s) {
    scale_ = s;
    touch();
}

void Transform::setLocalRotation(float degrees) {
    rotation_ = degrees;
    touch();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = scale_;
    for (Object* p = parent(); p; p = p->parent_) {
        const Vec3 ps = p->transform_.scale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

// The parent's rotation does not turn the offset. With the parent at x 10 and scale 2, a local x
// of 3 gives 16.
Vec3 Transform::position() const {
    Object* p = parent();
    if (!p) return local_;
    const Vec3 base = p->transform_.position();
    const Vec3 ps = p->transform_.lossyScale();
    return {base.x + local_.x * ps.x, base.y + local_.y * ps.y, base.z + local_.z * ps.z};
}

void Transform::setPosition(Vec3 world) {
    Object* p = parent();
    if (!p) {
        local_ = world;
        touch();
        return;
    }
    const Vec3 base = p->transform_.position();
    const Vec3 ps = p->transform_.lossyScale();
    // The inverse of position(): world x 16 under that parent gives (16 - 10) / 2 = 3. An axis
    // with zero scale has no inverse; local 0 avoids a division by zero and puts the object at the
    // parent's place.
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    local_ = {div(world.x - base.x, ps.x), div(world.y - base.y, ps.y),
              div(world.z - base.z, ps.z)};
    touch();
}

// A plain sum, not wrapped: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
    float r = rotation_;
    for (Object* p = parent(); p; p = p->parent_)
        r += p->transform_.rotation_;
    return r;
}

// --- Object ---

Object::Object(Engine& engine, std::uint64_t id, std::string name)
    : engine_(&engine), id_(id), name_(std::move(name)) {
    transform_.owner_ = this;
}

Object::~Object() = default;

void Object::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::exchange(name_, std::move(name));
    // The object already carries its new name here, so the old one is passed along for the index
    // to find its entry.
    if (activeInHierarchy_) engine_->indexRenamed(*this, old);
}

void Object::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    if (activeInHierarchy_) engine_->indexRetagged(*this, old);
}

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    // Outside a scene only the flag is kept; refreshActive() reads it later.
    if (!inScene_) return;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// The engine's index learns of an object before its components' hooks run, and drops it only after
// they have run on the way down. Parents are settled before their children.
void Object::refreshActive(bool parentActive) {
    const bool now = inScene_ && activeSelf_ && parentActive;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now) {
            engine_->indexActivated(*this);
            setLiveComponents(true);
        } else {
            setLiveComponents(false);
            engine_->indexDeactivated(*this);
        }
    }
    for (Object* c : children_)
        c->refreshActive(activeInHierarchy_);
}

void Object::setLiveComponents(bool live) {
    // Index based: a hook may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A reference to the component itself, not to its slot: a hook that adds one may move the
        // slots.
        Component& c = *components_[i];
        const bool want = live && c.enabled_ && !removed_;
        if (want != c.live_) {
            // Set before the hook, so that the hook sees the new state. A component added by a
            // hook was made live in add(), and the loop then passes it without a second call.
            c.live_ = want;
            engine_->tickLive();
            c.onLiveChanged(want);
        }
    }
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Must be read before the relinking, since it is worked out through the old parent. Only the
    // position can be kept; scale and rotation follow the new parent.
    const Vec3 world = transform_.position();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (inScene_) engine_->tickLive();
    if (keepWorldPosition) {
        transform_.setPosition(world);
    } else {
        // The local values are unchanged but the world ones may not be, so the change still has to
        // be stamped.
        transform_.touch();
    }
    if (inScene_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Depth first: a child's whole subtree is searched before its next sibling. The object's own name
// is not compared.
Object* Object::findChild(std::string_view name) const {
    for (Object* c : children_) {
        if (c->name_ == name) return c;
        if (Object* d = c->findChild(name)) return d;
    }
    return nullptr;
}

// Marks the children present now; one attached later is not marked by this call.
void Object::surviveLoads() {
    survive_ = true;
    for (Object* c : children_)
        c->surviveLoads();
}

Component* Object::getByClass(std::string_view className) const {
    for (auto& c : components_)
        if (c->classInfo() && c->className() == className) return c.get();
    return nullptr;
}

// Takes ownership; the returned reference is to the same component. Outside a scene it is only
// stored and no hook runs.
Component& Object::add(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    if (inScene_) {
        engine_->tickLive();
        // Runs before the live check, so a component that disables itself here does not go live.
        c.onAttach();
        if (activeInHierarchy_ && c.enabled_ && !removed_) {
            c.live_ = true;
            c.onLiveChanged(true);
        }
    }
    return c;
}

// --- Component ---

Engine& Component::engine() const {
    return object_->engine();
}

const std::string& Component::className() const {
    static const std::string none;
    return class_ ? class_->name : none;
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Without an object in a scene only the flag changes.
    if (!object_ || !object_->inScene_) return;
    const bool want = enabled_ && object_->activeInHierarchy_ && !object_->removed_;
    if (want != live_) {
        live_ = want;
        object_->engine_->tickLive();
        onLiveChanged(want);
    }
}

bool Component::isLive() const {
    return live_;
}

}  // namespace engine
