/*
 * Makes the physics body and the box and circle colliders known to the registry, with fields that
 * are read from JSON. Each field names a value type; the FieldCodec for that type turns the JSON
 * into a value or returns an error text, and a small lambda hands the value to the component's
 * setter. The wrapper structs exist to select a stricter codec for what is otherwise a plain float
 * or Vec3.
 */
#include <nlohmann/json.hpp>

#include "engine/Body.h"
#include "engine/BuiltinComponents.h"
#include "engine/Colliders.h"
#include "engine/Registry.h"

namespace engine {

namespace {

struct PositiveNumber {
    float value = 1;
};
struct NonNegativeNumber {
    float value = 0;
};
// A size or offset in a plane: two numbers are the plane's two axes (x-y, or x-z), three are
// x, y and z.
struct PlaneVector {
    Vec3 value;
};

}  // namespace

template <>
struct FieldCodec<BodyKind> {
    // An empty string means success, so each comma expression stores the kind and then returns an
    // empty text. The match is exact, and out is left untouched when nothing matches.
    static std::string read(const nlohmann::json& v, BodyKind& out, FieldContext&) {
        if (v == "dynamic") return out = BodyKind::Dynamic, std::string();
        if (v == "kinematic") return out = BodyKind::Kinematic, std::string();
        if (v == "static") return out = BodyKind::Static, std::string();
        return "expected \"dynamic\", \"kinematic\" or \"static\"";
    }
};

template <>
struct FieldCodec<PositiveNumber> {
    static std::string read(const nlohmann::json& v, PositiveNumber& out, FieldContext& ctx) {
        auto e = FieldCodec<float>::read(v, out.value, ctx);
        // The negated test refuses NaN as well as 0 and negatives. By then out already holds the
        // refused number, so go by the returned text.
        if (e.empty() && !(out.value > 0)) return "expected a number above 0";
        return e;
    }
};

template <>
struct FieldCodec<NonNegativeNumber> {
    static std::string read(const nlohmann::json& v, NonNegativeNumber& out, FieldContext& ctx) {
        auto e = FieldCodec<float>::read(v, out.value, ctx);
        if (e.empty() && !(out.value >= 0)) return "expected a number of at least 0";
        return e;
    }
};

template <>
struct FieldCodec<PlaneVector> {
    static std::string read(const nlohmann::json& v, PlaneVector& out, FieldContext&) {
        float f[3] = {0, 0, 0};
        auto e = readFloats(v, f, 3, 2);
        if (!e.empty()) return e;
        // Two numbers repeat the second in y and z: [2, 3] becomes (2, 3, 3), which fits either
        // plane without knowing which one is set.
        out.value = v.size() == 2 ? Vec3{f[0], f[1], f[1]} : Vec3{f[0], f[1], f[2]};
        return {};
    }
};

namespace {

template <class T>
void colliderFields(ClassBuilder<T>& c) {
    c.template property<PlaneVector>("offset", [](T& t, PlaneVector v) { t.setOffset(v.value); })
        .template property<bool>("isTrigger", [](T& t, bool v) { t.setTrigger(v); })
        .template property<Plane>("plane", [](T& t, Plane v) { t.setPlane(v); });
}

}  // namespace

void registerPhysicsComponents(Registry& registry) {
    registry.add<Body>("Body")
        .property<BodyKind>("kind", [](Body& b, BodyKind v) { b.setKind(v); })
        .property<Plane>("plane", [](Body& b, Plane v) { b.setPlane(v); })
        .property<PositiveNumber>("mass", [](Body& b, PositiveNumber v) { b.setMass(v.value); })
        .property<float>("gravityScale", [](Body& b, float v) { b.setGravityScale(v); })
        .property<bool>("fixedRotation", [](Body& b, bool v) { b.setFixedRotation(v); })
        .property<bool>("bullet", [](Body& b, bool v) { b.setBullet(v); })
        .property<NonNegativeNumber>(
            "linearDamping", [](Body& b, NonNegativeNumber v) { b.setLinearDamping(v.value); });

    // colliderFields takes the builder by non-const reference, so it needs a named variable
    // instead of a chained temporary.
    auto box = registry.add<BoxCollider>("BoxCollider");
    box.property<PlaneVector>("size", [](BoxCollider& c, PlaneVector v) { c.setSize(v.value); });
    colliderFields(box);

    auto circle = registry.add<CircleCollider>("CircleCollider");
    circle.property<NonNegativeNumber>(
        "radius", [](CircleCollider& c, NonNegativeNumber v) { c.setRadius(v.value); });
    colliderFields(circle);
}

}  // namespace engine
