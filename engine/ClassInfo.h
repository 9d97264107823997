#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/StaticDefaults.h"

namespace engine {

class FieldContext;
struct FieldValue;

// What a scene file may set on a component: its fields by name.
struct FieldInfo {
    std::string name;
    // Sets the field from the scene's value (engine/FieldCodec.h); returns an empty text or
    // what is wrong.
    std::function<std::string(Component&, const FieldValue&, FieldContext&)> apply;
};

struct HandlerInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;
    std::function<void()> resetStatics;

    const FieldInfo* field(std::string_view n) const;
    const HandlerInfo* handler(std::string_view n) const;
};

// Defined in engine/Registry.h, which the registration code includes: it brings the field
// readers, which the rest of the game does not need.
template <class T>
class ClassBuilder;

// The behaviour and component classes a scene may name, with their fields, button handlers
// and the way to put their statics back to the class defaults.
class Registry {
  public:
    template <class T>
    ClassBuilder<T> add(std::string name);

    const ClassInfo* find(std::string_view name) const;
    std::unique_ptr<Component> make(const ClassInfo& info) const;
    // Puts every registered class's statics back to their class defaults (a fresh app).
    void resetStatics() const;
    std::vector<std::string> classNames() const;

  private:
    template <class T>
    friend class ClassBuilder;
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
};

}  // namespace engine
