#pragma once

// Reading the fields a scene sets. The readers of the plain kinds (numbers, texts, vectors,
// colours, references by name) are compiled once, in FieldCodec.cpp, so this header needs only
// the JSON library's declarations; the lists and the component references are read here, on
// top of them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Refs.h"

namespace engine {

class Registry;

// The value a scene gives a field, as FieldInfo::apply takes it.
struct FieldValue {
    const nlohmann::json& json;
};

// What a field being read from a scene can refer to.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    // The codecs take a null result as an unknown name and report it, so an implementation signals
    // a failed lookup that way.
    virtual Object* object(std::string_view name) = 0;
    // An empty result counts as an unknown template.
    virtual TemplateRef templ(std::string_view name) = 0;
    virtual bool hasSprite(std::string_view name) const = 0;
    virtual bool hasMaterial(std::string_view name) const = 0;
    virtual bool hasSound(std::string_view name) const = 0;
    virtual const Registry& registry() const = 0;
};

std::string jsonTypeName(const nlohmann::json& v);

// Every number a scene gives a float stays within this: far past any position, size or speed
// the game uses, and far enough inside float range that sums and products of a few of them
// stay finite (a position of 1e39 would be inf and stop the physics).
constexpr double kMaxSceneNumber = 1e6;
// Reads a number into a float; the reason it is refused otherwise.
std::string readSceneFloat(const nlohmann::json& v, float& out);
// Checks a "Class.Handler" binding against the registry; empty text when it is known.
std::string checkHandler(const Registry& registry, std::string_view className,
                         std::string_view handler);
// Reads a list of `required` to `n` numbers into out; the reason it is refused otherwise.
std::string readFloats(const nlohmann::json& v, float* out, std::size_t n, std::size_t required);
std::string readColor(const nlohmann::json& v, Color& out);
// The number of entries of a list (false when the value is no list), and entry i of it.
bool listLength(const nlohmann::json& v, std::size_t* length);
const nlohmann::json& listEntry(const nlohmann::json& v, std::size_t i);

// Left without a body, so a field type that has no codec fails to compile instead of being
// skipped. Enable is the slot through which the component pointer codec restricts itself to
// classes derived from Component.
template <class T, class Enable = void>
struct FieldCodec;

// The plain kinds (FieldCodec.cpp).
template <>
struct FieldCodec<bool> {
    static std::string read(const nlohmann::json& v, bool& out, FieldContext& ctx);
};
template <>
struct FieldCodec<std::int32_t> {
    static std::string read(const nlohmann::json& v, std::int32_t& out, FieldContext& ctx);
};
template <>
struct FieldCodec<float> {
    static std::string read(const nlohmann::json& v, float& out, FieldContext& ctx);
};
template <>
struct FieldCodec<std::string> {
    static std::string read(const nlohmann::json& v, std::string& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Vec2> {
    static std::string read(const nlohmann::json& v, Vec2& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
    static std::string read(const nlohmann::json& v, Vec3& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Color> {
    static std::string read(const nlohmann::json& v, Color& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Plane> {
    static std::string read(const nlohmann::json& v, Plane& out, FieldContext& ctx);
};
template <>
struct FieldCodec<SpriteRef> {
    static std::string read(const nlohmann::json& v, SpriteRef& out, FieldContext& ctx);
};
template <>
struct FieldCodec<MaterialRef> {
    static std::string read(const nlohmann::json& v, MaterialRef& out, FieldContext& ctx);
};
template <>
struct FieldCodec<SoundRef> {
    static std::string read(const nlohmann::json& v, SoundRef& out, FieldContext& ctx);
};
template <>
struct FieldCodec<TemplateRef> {
    static std::string read(const nlohmann::json& v, TemplateRef& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Object*> {
    static std::string read(const nlohmann::json& v, Object*& out, FieldContext& ctx);
};
template <>
struct FieldCodec<HandlerBinding> {
    static std::string read(const nlohmann::json& v, HandlerBinding& out, FieldContext& ctx);
};

// A reference to a component: the scene names the object that carries it.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::string read(const nlohmann::json& v, C*& out, FieldContext& ctx) {
        Object* o = nullptr;
        auto e = FieldCodec<Object*>::read(v, o, ctx);
        // Covers two cases: a failed lookup returns its reason, while JSON null gives no object
        // with an empty e and so succeeds. Both leave out null, and the line below can rely on o
        // being set.
        if (!e.empty() || !o) return out = nullptr, e;
        out = o->get<C>();
        if (!out) return "object \"" + o->name() + "\" has no such component";
        return {};
    }
};

template <>
struct FieldCodec<ObjectRef> {
    static std::string read(const nlohmann::json& v, ObjectRef& out, FieldContext& ctx) {
        Object* o = nullptr;
        auto e = FieldCodec<Object*>::read(v, o, ctx);
        // JSON null arrives here as a null pointer with no error, so it clears the reference; a
        // failed lookup leaves the old one in place.
        if (e.empty()) out = o;
        return e;
    }
};

template <class C>
struct FieldCodec<ComponentRef<C>> {
    static std::string read(const nlohmann::json& v, ComponentRef<C>& out, FieldContext& ctx) {
        C* c = nullptr;
        auto e = FieldCodec<C*>::read(v, c, ctx);
        // Assigned only on success, so neither an unknown object nor one lacking the component
        // disturbs the old reference.
        if (e.empty()) out = c;
        return e;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx) {
        std::size_t length = 0;
        if (!listLength(v, &length)) return "expected a list, got " + jsonTypeName(v);
        std::vector<T> items(length);
        for (std::size_t i = 0; i < length; ++i) {
            auto e = FieldCodec<T>::read(listEntry(v, i), items[i], ctx);
            if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
        }
        out = std::move(items);
        return {};
    }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static std::string read(const nlohmann::json& v, std::array<T, N>& out, FieldContext& ctx) {
        std::size_t length = 0;
        if (!listLength(v, &length) || length > N)
            return "expected a list of at most " + std::to_string(N) + " entries";
        for (std::size_t i = 0; i < length; ++i) {
            auto e = FieldCodec<T>::read(listEntry(v, i), out[i], ctx);
            if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
        }
        return {};
    }
};

}  // namespace engine
