/*
 * Picks a JSON reader for a field by its C++ type: FieldCodec<T>::read fills the output and
 * returns an empty string, or returns the reason it refused the value. Plain values need only the
 * JSON, while names of assets, objects and handlers are resolved through the FieldContext handed
 * down with each call. Codecs build on one another: a ComponentRef reads a component pointer,
 * which reads an object pointer, and lists run their element's codec on each entry and put the
 * index before its error.
 */
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Refs.h"

namespace engine {

class Registry;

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

// Left without a body, so a field type that has no codec fails to compile instead of being
// skipped. Enable is the slot through which the component pointer codec restricts itself to
// classes derived from Component.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string read(const nlohmann::json& v, bool& out, FieldContext&) {
        if (!v.is_boolean()) return "expected true or false, got " + jsonTypeName(v);
        out = v.get<bool>();
        return {};
    }
};

template <>
struct FieldCodec<std::int32_t> {
    static std::string read(const nlohmann::json& v, std::int32_t& out, FieldContext&) {
        // Goes by how the number is stored, not by its value: 3 passes, but 3.0 is a floating
        // number and is refused.
        if (!v.is_number_integer()) return "expected a whole number, got " + jsonTypeName(v);
        // Unsigned values are checked before the signed read below, because one above the int64
        // range would wrap there: 18446744073709551615 would turn into -1 and pass the range test.
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return "number out of range";
        auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max())
            return "number out of range";
        out = static_cast<std::int32_t>(n);
        return {};
    }
};

template <>
struct FieldCodec<float> {
    static std::string read(const nlohmann::json& v, float& out, FieldContext&) {
        return readSceneFloat(v, out);
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string read(const nlohmann::json& v, std::string& out, FieldContext&) {
        if (!v.is_string()) return "expected a text, got " + jsonTypeName(v);
        out = v.get<std::string>();
        return {};
    }
};

// Reads between required and n numbers into out, which must have room for n. Slots past the end of
// a short list keep what the caller put there, so callers preset their defaults. A refusal
// part-way leaves the earlier slots written, which is why the codecs read into a local array
// first.
inline std::string readFloats(const nlohmann::json& v, float* out, std::size_t n,
                              std::size_t required) {
    if (!v.is_array() || v.size() < required || v.size() > n)
        return "expected a list of " + std::to_string(required) +
               (required == n ? "" : " to " + std::to_string(n)) + " numbers";
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The index is counted from 0, as in "expected a number, got null at index 1".
        if (auto e = readSceneFloat(v[i], out[i]); !e.empty())
            return e + " at index " + std::to_string(i);
    }
    return {};
}

template <>
struct FieldCodec<Vec2> {
    static std::string read(const nlohmann::json& v, Vec2& out, FieldContext&) {
        float f[2] = {0, 0};
        auto e = readFloats(v, f, 2, 2);
        if (e.empty()) out = {f[0], f[1]};
        return e;
    }
};

template <>
struct FieldCodec<Vec3> {
    static std::string read(const nlohmann::json& v, Vec3& out, FieldContext&) {
        float f[3] = {0, 0, 0};
        // The third number is optional and stays 0 when left out, so [4, 5] becomes (4, 5, 0).
        auto e = readFloats(v, f, 3, 2);
        if (e.empty()) out = {f[0], f[1], f[2]};
        return e;
    }
};

std::string readColor(const nlohmann::json& v, Color& out);

template <>
struct FieldCodec<Color> {
    static std::string read(const nlohmann::json& v, Color& out, FieldContext&) {
        return readColor(v, out);
    }
};

template <>
struct FieldCodec<Plane> {
    static std::string read(const nlohmann::json& v, Plane& out, FieldContext&) {
        // The comma expression assigns first and then returns the empty success text. A value that
        // is not a string compares unequal to both names and ends in the error below.
        if (v == "xy") return out = Plane::XY, std::string();
        if (v == "xz") return out = Plane::XZ, std::string();
        return "expected \"xy\" or \"xz\"";
    }
};

template <>
struct FieldCodec<SpriteRef> {
    static std::string read(const nlohmann::json& v, SpriteRef& out, FieldContext& ctx) {
        // JSON null is a valid way to say no sprite: it resets the reference and succeeds. The
        // material, sound and template codecs treat null alike.
        if (v.is_null()) return out = {}, std::string();
        if (!v.is_string()) return "expected a sprite name, got " + jsonTypeName(v);
        auto name = v.get<std::string>();
        // The name is checked before it is stored, so an unknown sprite leaves out as it was.
        if (!ctx.hasSprite(name)) return "unknown sprite \"" + name + "\"";
        out.name = name;
        return {};
    }
};

template <>
struct FieldCodec<MaterialRef> {
    static std::string read(const nlohmann::json& v, MaterialRef& out, FieldContext& ctx) {
        if (v.is_null()) return out = {}, std::string();
        if (!v.is_string()) return "expected a material name, got " + jsonTypeName(v);
        auto name = v.get<std::string>();
        if (!ctx.hasMaterial(name)) return "unknown material \"" + name + "\"";
        out.name = name;
        return {};
    }
};

template <>
struct FieldCodec<SoundRef> {
    static std::string read(const nlohmann::json& v, SoundRef& out, FieldContext& ctx) {
        if (v.is_null()) return out = {}, std::string();
        if (!v.is_string()) return "expected a sound name, got " + jsonTypeName(v);
        auto name = v.get<std::string>();
        if (!ctx.hasSound(name)) return "unknown sound \"" + name + "\"";
        out.name = name;
        return {};
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static std::string read(const nlohmann::json& v, TemplateRef& out, FieldContext& ctx) {
        if (v.is_null()) return out = {}, std::string();
        if (!v.is_string()) return "expected a template name, got " + jsonTypeName(v);
        auto name = v.get<std::string>();
        // Unlike the sprite, material and sound codecs, this one overwrites out before the test,
        // since the lookup itself produces the reference; an unknown name therefore leaves it
        // empty.
        out = ctx.templ(name);
        if (out.empty()) return "unknown template \"" + name + "\"";
        return {};
    }
};

template <>
struct FieldCodec<Object*> {
    static std::string read(const nlohmann::json& v, Object*& out, FieldContext& ctx) {
        if (v.is_null()) return out = nullptr, std::string();
        if (!v.is_string()) return "expected an object name, got " + jsonTypeName(v);
        auto name = v.get<std::string>();
        out = ctx.object(name);
        if (!out) return "unknown object \"" + name + "\"";
        return {};
    }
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

template <>
struct FieldCodec<HandlerBinding> {
    static std::string read(const nlohmann::json& v, HandlerBinding& out, FieldContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx) {
        if (!v.is_array()) return "expected a list, got " + jsonTypeName(v);
        // Entries are read into a separate vector that replaces out only once all have passed, so
        // a bad entry leaves the old list whole. Errors nest from the outside in: a bad first
        // number in the third inner list starts with "[2]: [0]: ". T cannot be bool, because
        // std::vector<bool> has no real bool elements to bind to the codec's reference.
        std::vector<T> items(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto e = FieldCodec<T>::read(v[i], items[i], ctx);
            if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
        }
        out = std::move(items);
        return {};
    }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static std::string read(const nlohmann::json& v, std::array<T, N>& out, FieldContext& ctx) {
        if (!v.is_array() || v.size() > N)
            return "expected a list of at most " + std::to_string(N) + " entries";
        // Entries are written straight into out. A list shorter than N leaves the remaining
        // elements at their earlier values, and an error at index 2 comes after elements 0 and 1
        // have already been replaced.
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto e = FieldCodec<T>::read(v[i], out[i], ctx);
            if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
        }
        return {};
    }
};

}  // namespace engine
