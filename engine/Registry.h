#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/StaticDefaults.h"

namespace engine {

class FieldContext;

// What a scene file may set on a component: its fields by name.
struct FieldInfo {
    std::string name;
    // Sets the field from a JSON value; returns an empty text or what is wrong.
    std::function<std::string(Component&, const nlohmann::json&, FieldContext&)> apply;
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

#include "engine/FieldCodec.h"

namespace engine {

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A field the scene sets: .field("speed", &VLX_BallController::speed)
    template <class B, class M>
    ClassBuilder& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        info_.fields.push_back(
            {std::move(name), [member](Component& c, const nlohmann::json& v, FieldContext& ctx) {
                 return FieldCodec<M>::read(v, static_cast<T&>(c).*member, ctx);
             }});
        return *this;
    }
    // A field set through a member function (for components that react to a change).
    template <class V>
    ClassBuilder& property(std::string name, std::function<void(T&, V)> set) {
        info_.fields.push_back(
            {std::move(name), [set](Component& c, const nlohmann::json& v, FieldContext& ctx) {
                 V value{};
                 std::string error = FieldCodec<V>::read(v, value, ctx);
                 if (error.empty()) set(static_cast<T&>(c), std::move(value));
                 return error;
             }});
        return *this;
    }
    // A handler a button can call: .handler("GoClick", &Go_Click::GoClick)
    template <class B>
    ClassBuilder& handler(std::string name, void (B::*method)()) {
        static_assert(std::is_base_of_v<B, T>);
        info_.handlers.push_back(
            {std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }
    // Fields and handlers of an already registered class this one derives from.
    ClassBuilder& inherits(const Registry& registry, std::string_view base) {
        if (const ClassInfo* b = registry.find(base)) {
            info_.fields.insert(info_.fields.end(), b->fields.begin(), b->fields.end());
            info_.handlers.insert(info_.handlers.end(), b->handlers.begin(), b->handlers.end());
        }
        return *this;
    }
    ClassBuilder& statics(std::function<void()> reset) {
        info_.resetStatics = std::move(reset);
        return *this;
    }

  private:
    ClassInfo& info_;
};

template <class T>
ClassBuilder<T> Registry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->make = [] { return std::unique_ptr<Component>(new T()); };
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    ClassInfo& ref = *info;
    classes_[name] = std::move(info);
    return ClassBuilder<T>(ref);
}

}  // namespace engine
