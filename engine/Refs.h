#pragma once

#include <memory>
#include <string>

#include "engine/ObjectRef.h"

namespace engine {

struct ObjectSpec;
class Object;

// Names of assets, checked against what the game ships when a scene sets them.
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};
struct MaterialRef {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const MaterialRef&, const MaterialRef&) = default;
};
struct SoundRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

// An object template of a scene, cloned with Engine::instantiate.
struct TemplateRef {
    std::string name;
    std::shared_ptr<const ObjectSpec> spec;
    bool empty() const { return !spec; }
};

// A button's binding to a handler: the first live behaviour of `className` on `target`, or,
// without a target, the first live one in the scene. A target that is gone calls nothing.
struct HandlerBinding {
    std::string className;
    std::string handler;
    ObjectRef target;
};

}  // namespace engine
