#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

struct ClassInfo;
struct FieldInfo;

// One field a scene sets on a component: its name, the class's reader of it (none for
// "enabled", the component's own switch) and the value, read when the scene is built.
struct FieldSpec {
    std::string name;
    const FieldInfo* info = nullptr;
    nlohmann::json value;
};

struct ComponentSpec {
    const ClassInfo* cls = nullptr;
    std::vector<FieldSpec> fields;            // in the order of their names, the order they are set
    std::string path;                         // JSON path in its file, for messages
    std::shared_ptr<const std::string> file;  // the file's name, shared by its components

    const FieldSpec* field(std::string_view name) const {
        for (const FieldSpec& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

// One object of a scene file (or a template), with its children.
struct ObjectSpec {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    bool survive = false;
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    float rotation = 0;
    // Shared: the instances of a template share its components, which nothing changes.
    std::vector<std::shared_ptr<const ComponentSpec>> components;
    std::vector<std::shared_ptr<ObjectSpec>> children;
};

// A parsed scene file: what a load builds.
struct SceneData {
    std::string name;
    std::string file;
    std::vector<std::shared_ptr<ObjectSpec>> objects;
    std::map<std::string, std::shared_ptr<ObjectSpec>, std::less<>> templates;
    PhysicsSettings physics;
};

// Every object, component and field of a description as text, numbers with their kind and every
// digit, so that two readings of one file can be compared (engine/SceneParser.h).
std::string describe(const SceneData& data);

}  // namespace engine
