/*
 * Turns the JSON values of a scene into typed field values. A reader returns an empty text on
 * success and otherwise the reason for refusing. Numbers for float fields go through
 * readSceneFloat, directly or by way of readFloats, which holds them to one range. Names are
 * looked up in the FieldContext while the field is read, so what they refer to must be known to it
 * by then. After a refusal the readers for templates, objects and handlers may have changed the
 * target; the other field readers here leave it as it was.
 */
#include "engine/FieldCodec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Registry.h"
#include "engine/Utf8.h"

namespace engine {

std::string jsonTypeName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "true/false";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

std::string readSceneFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return "expected a number, got " + jsonTypeName(v);
    const double number = v.get<double>();
    // Written as a negated <= so that NaN, for which <= is false, is refused too. The test is on
    // the double, before narrowing: 1e39 would already be inf as a float.
    if (!(std::fabs(number) <= kMaxSceneNumber))
        return "expected a number from -1000000 to 1000000, got " + v.dump();
    out = static_cast<float>(number);
    return {};
}

bool listLength(const nlohmann::json& v, std::size_t* length) {
    if (!v.is_array()) return false;
    *length = v.size();
    return true;
}

// i must be below the count from listLength: operator[] on a const value checks no bounds.
const nlohmann::json& listEntry(const nlohmann::json& v, std::size_t i) {
    return v[i];
}

std::string FieldCodec<bool>::read(const nlohmann::json& v, bool& out, FieldContext&) {
    if (!v.is_boolean()) return "expected true or false, got " + jsonTypeName(v);
    out = v.get<bool>();
    return {};
}

std::string FieldCodec<std::int32_t>::read(const nlohmann::json& v, std::int32_t& out,
                                           FieldContext&) {
    // Lets signed and unsigned integers through, but not 3.0, which the library parses as a
    // floating number.
    if (!v.is_number_integer()) return "expected a whole number, got " + jsonTypeName(v);
    // Large unsigned values must be caught before the conversion below: 18446744073709551615 would
    // turn into -1 as a signed 64-bit number and pass the range test.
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

std::string FieldCodec<float>::read(const nlohmann::json& v, float& out, FieldContext&) {
    return readSceneFloat(v, out);
}

std::string FieldCodec<std::string>::read(const nlohmann::json& v, std::string& out,
                                          FieldContext&) {
    if (!v.is_string()) return "expected a text, got " + jsonTypeName(v);
    out = v.get<std::string>();
    return {};
}

// out must have room for n floats. Entries the list does not give keep what the caller put there,
// which is how defaults work. Those before a bad entry are already overwritten, so the vector and
// colour readers pass a local array.
std::string readFloats(const nlohmann::json& v, float* out, std::size_t n, std::size_t required) {
    if (!v.is_array() || v.size() < required || v.size() > n)
        return "expected a list of " + std::to_string(required) +
               (required == n ? "" : " to " + std::to_string(n)) + " numbers";
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (auto e = readSceneFloat(v[i], out[i]); !e.empty())
            return e + " at index " + std::to_string(i);
    }
    return {};
}

std::string FieldCodec<Vec2>::read(const nlohmann::json& v, Vec2& out, FieldContext&) {
    float f[2] = {0, 0};
    auto e = readFloats(v, f, 2, 2);
    if (e.empty()) out = {f[0], f[1]};
    return e;
}

std::string FieldCodec<Vec3>::read(const nlohmann::json& v, Vec3& out, FieldContext&) {
    float f[3] = {0, 0, 0};
    // The third number may be left out: [3, 4] gives (3, 4, 0).
    auto e = readFloats(v, f, 3, 2);
    if (e.empty()) out = {f[0], f[1], f[2]};
    return e;
}

std::string FieldCodec<Color>::read(const nlohmann::json& v, Color& out, FieldContext&) {
    return readColor(v, out);
}

std::string FieldCodec<Plane>::read(const nlohmann::json& v, Plane& out, FieldContext&) {
    if (v == "xy") return out = Plane::XY, std::string();
    if (v == "xz") return out = Plane::XZ, std::string();
    return "expected \"xy\" or \"xz\"";
}

std::string FieldCodec<SpriteRef>::read(const nlohmann::json& v, SpriteRef& out,
                                        FieldContext& ctx) {
    // null clears the reference and counts as success; an unknown name is refused and the old
    // reference stays.
    if (v.is_null()) return out = {}, std::string();
    if (!v.is_string()) return "expected a sprite name, got " + jsonTypeName(v);
    auto name = v.get<std::string>();
    if (!ctx.hasSprite(name)) return "unknown sprite \"" + excerpt(name) + "\"";
    out.name = name;
    return {};
}

std::string FieldCodec<MaterialRef>::read(const nlohmann::json& v, MaterialRef& out,
                                          FieldContext& ctx) {
    if (v.is_null()) return out = {}, std::string();
    if (!v.is_string()) return "expected a material name, got " + jsonTypeName(v);
    auto name = v.get<std::string>();
    if (!ctx.hasMaterial(name)) return "unknown material \"" + excerpt(name) + "\"";
    out.name = name;
    return {};
}

std::string FieldCodec<SoundRef>::read(const nlohmann::json& v, SoundRef& out, FieldContext& ctx) {
    if (v.is_null()) return out = {}, std::string();
    if (!v.is_string()) return "expected a sound name, got " + jsonTypeName(v);
    auto name = v.get<std::string>();
    if (!ctx.hasSound(name)) return "unknown sound \"" + excerpt(name) + "\"";
    out.name = name;
    return {};
}

std::string FieldCodec<TemplateRef>::read(const nlohmann::json& v, TemplateRef& out,
                                          FieldContext& ctx) {
    if (v.is_null()) return out = {}, std::string();
    if (!v.is_string()) return "expected a template name, got " + jsonTypeName(v);
    auto name = v.get<std::string>();
    // An empty reference is the sign for an unknown name. It is stored before the test, so a
    // refusal here replaces the old value.
    out = ctx.templ(name);
    if (out.empty()) return "unknown template \"" + excerpt(name) + "\"";
    return {};
}

std::string FieldCodec<Object*>::read(const nlohmann::json& v, Object*& out, FieldContext& ctx) {
    if (v.is_null()) return out = nullptr, std::string();
    if (!v.is_string()) return "expected an object name, got " + jsonTypeName(v);
    auto name = v.get<std::string>();
    // A null target with an empty reason comes only from a JSON null; the component reader in the
    // header relies on that to accept "no object" but refuse an unknown one.
    out = ctx.object(name);
    if (!out) return "unknown object \"" + excerpt(name) + "\"";
    return {};
}

namespace {

// -1 marks a character that is no hex digit; readColor must test for it before the sum, where "1G"
// would come out as 15.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string readColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v;
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
        float c[4] = {1, 1, 1, 1};
        // Seven characters give three rounds and nine give four, the last one ending on the final
        // character; with seven, alpha stays 1.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
            // "#FF8000" gives 1, then 128 / 255 or about 0.502, then 0.
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return {};
    }
    float c[4] = {1, 1, 1, 1};
    auto e = readFloats(v, c, 4, 3);
    // The reason from readFloats is dropped, as it speaks only of a list and not of the text form.
    if (!e.empty()) return "expected a colour \"#RRGGBB\" or a list of 3 or 4 numbers";
    out = {c[0], c[1], c[2], c[3]};
    return {};
}

std::string checkHandler(const Registry& registry, std::string_view className,
                         std::string_view handler) {
    const ClassInfo* info = registry.find(className);
    if (!info) return "unknown class \"" + excerpt(className) + "\"";
    if (!info->handler(handler))
        return "unknown handler \"" + std::string(handler) + "\" of " + std::string(className);
    return {};
}

std::string FieldCodec<HandlerBinding>::read(const nlohmann::json& v, HandlerBinding& out,
                                             FieldContext& ctx) {
    std::string call;
    Object* target = nullptr;
    if (v.is_string()) {
        call = v;
    } else if (v.is_object() && v.contains("call") && v["call"].is_string()) {
        call = v["call"];
        // The key is looked for first because operator[] on a const object requires it to be
        // there. Without it the target stays null, as in the text form.
        if (v.contains("target")) {
            auto e = FieldCodec<Object*>::read(v["target"], target, ctx);
            if (!e.empty()) return e;
        }
    } else {
        return "expected \"Class.Handler\" or {\"target\": ..., \"call\": \"Class.Handler\"}";
    }
    // The first dot splits: "Menu.Play.Now" gives class "Menu" and handler "Play.Now".
    auto dot = call.find('.');
    if (dot == std::string::npos)
        return "expected \"Class.Handler\", got \"" + excerpt(call) + "\"";
    // Filled in before the check, so a binding refused there still holds the names that were
    // given.
    out.className = call.substr(0, dot);
    out.handler = call.substr(dot + 1);
    out.target = target;
    return checkHandler(ctx.registry(), out.className, out.handler);
}

}  // namespace engine
