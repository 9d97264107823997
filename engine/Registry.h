#pragma once

// Registering classes: the registry with its class builder and the field readers it uses.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/ClassInfo.h"
#include "engine/FieldCodec.h"

namespace engine {

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A field the scene sets: .field("speed", &PuzzleBall::speed)
    template <class B, class M>
    ClassBuilder& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        info_.fields.push_back(
            {std::move(name), [member](Component& c, const FieldValue& v, FieldContext& ctx) {
                 return FieldCodec<M>::read(v.json, static_cast<T&>(c).*member, ctx);
             }});
        return *this;
    }
    // A field set through a member function (for components that react to a change).
    template <class V>
    ClassBuilder& property(std::string name, std::function<void(T&, V)> set) {
        info_.fields.push_back(
            {std::move(name), [set](Component& c, const FieldValue& v, FieldContext& ctx) {
                 V value{};
                 std::string error = FieldCodec<V>::read(v.json, value, ctx);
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
