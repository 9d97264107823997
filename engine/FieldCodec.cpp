/*
 * Turns scene JSON into bounded floats, colours and handler bindings, and words what was found
 * when a value is refused. The readers return an empty string on success and the reason otherwise,
 * so a caller tests the text before using the output. A colour comes from hex digits or through
 * readFloats; a binding is split at its dot and then checked against the registry.
 */
#include "engine/FieldCodec.h"

#include <cmath>

#include "engine/Registry.h"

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
    // The negated comparison also refuses NaN, for which <= is false. Testing the double before
    // the cast keeps 1e39 from becoming an infinite float.
    if (!(std::fabs(number) <= kMaxSceneNumber))
        return "expected a number from -1000000 to 1000000, got " + v.dump();
    out = static_cast<float>(number);
    return {};
}

namespace {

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
        // Digit pairs start at s[1]: seven characters give three rounds and leave alpha at 1, nine
        // give four. "#FF8000" yields 1, 128/255 and 0.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return {};
    }
    float c[4] = {1, 1, 1, 1};
    // Three numbers keep alpha at 1; the detailed reason in e gives way to a text naming both
    // forms.
    auto e = readFloats(v, c, 4, 3);
    if (!e.empty()) return "expected a colour \"#RRGGBB\" or a list of 3 or 4 numbers";
    out = {c[0], c[1], c[2], c[3]};
    return {};
}

std::string checkHandler(const Registry& registry, std::string_view className,
                         std::string_view handler) {
    const ClassInfo* info = registry.find(className);
    if (!info) return "unknown class \"" + std::string(className) + "\"";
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
        if (v.contains("target")) {
            // A JSON null target is accepted and leaves target null, the same as the plain string
            // form.
            auto e = FieldCodec<Object*>::read(v["target"], target, ctx);
            if (!e.empty()) return e;
        }
    } else {
        return "expected \"Class.Handler\" or {\"target\": ..., \"call\": \"Class.Handler\"}";
    }
    auto dot = call.find('.');
    if (dot == std::string::npos) return "expected \"Class.Handler\", got \"" + call + "\"";
    // Only the first dot splits, so "A.B.C" means class A and handler B.C. The names stay in out
    // even when the lookup refuses them.
    out.className = call.substr(0, dot);
    out.handler = call.substr(dot + 1);
    out.target = target;
    return checkHandler(ctx.registry(), out.className, out.handler);
}

}  // namespace engine
