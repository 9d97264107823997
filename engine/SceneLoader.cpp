/*
 * Turns a parsed scene description into live objects in two passes: Builder::create makes the
 * object tree and notes each component with its spec, then applyFields sets the noted fields.
 * BuildContext links the passes, as create fills its name table and the field readers look names
 * up in it. Ids are given between the two. The first refused field ends the build with an empty
 * list and a message. Reading the text itself is left to SceneParser.
 */
#include "engine/SceneLoader.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/FieldCodec.h"
#include "engine/Registry.h"
#include "engine/SceneParser.h"

namespace engine {

using nlohmann::json;

namespace {

// Resolves the names a scene's fields use: the objects being built first, then (for clones)
// the running scene.
class BuildContext : public FieldContext {
  public:
    BuildContext(Engine& engine, const SceneData* data, bool fallBackToScene)
        : engine_(engine), data_(data), fallBack_(fallBackToScene) {}

    // Filled by Builder::create. emplace leaves an existing entry alone, so when two objects share
    // a name, a reference finds the one created first.
    std::map<std::string, Object*, std::less<>> names;
    // A template checked against its scene: the scene's objects, found before the template's
    // own of the same name.
    const std::map<std::string, Object*, std::less<>>* sceneNames = nullptr;

    Object* object(std::string_view name) override {
        if (sceneNames)
            if (auto it = sceneNames->find(name); it != sceneNames->end()) return it->second;
        auto it = names.find(name);
        if (it != names.end()) return it->second;
        return fallBack_ ? engine_.findAny(name) : nullptr;
    }
    TemplateRef templ(std::string_view name) override {
        // A null data_ knows no templates; the empty reference then says so, as it does for an
        // unknown name.
        if (data_) {
            auto it = data_->templates.find(name);
            if (it != data_->templates.end()) return {std::string(name), it->second};
        }
        return {};
    }
    bool hasSprite(std::string_view name) const override {
        return engine_.assets().hasSprite(name);
    }
    bool hasMaterial(std::string_view name) const override {
        return engine_.assets().material(name) != nullptr;
    }
    bool hasSound(std::string_view name) const override { return engine_.assets().hasSound(name); }
    const Registry& registry() const override { return engine_.registry(); }

  private:
    Engine& engine_;
    const SceneData* data_;
    bool fallBack_;
};

}  // namespace

// Call create for every root before applyFields. The entries of pending point into objects and
// into the specs, so both must outlive applyFields.
struct SceneLoader::Builder {
    Engine& engine;
    BuildContext& ctx;
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<std::pair<Component*, const ComponentSpec*>> pending;

    Object* create(const ObjectSpec& spec, Object* parent, std::uint64_t id) {
        auto o = std::unique_ptr<Object>(new Object(engine, id, spec.name));
        Object* raw = o.get();
        raw->tag_ = spec.tag;
        raw->activeSelf_ = spec.active;
        // Surviving passes down the tree: a child of a surviving parent survives even when its own
        // spec does not ask for it.
        raw->survive_ = spec.survive || (parent && parent->survive_);
        raw->transform_.local_ = spec.position;
        raw->transform_.scale_ = spec.scale;
        raw->transform_.rotation_ = spec.rotation;
        if (parent) {
            raw->parent_ = parent;
            parent->children_.push_back(raw);
        }
        ctx.names.emplace(spec.name, raw);
        objects.push_back(std::move(o));
        for (const auto& shared : spec.components) {
            const ComponentSpec& cs = *shared;
            auto c = engine.registry().make(*cs.cls);
            // Set before the component joins its object. The get cannot meet another type, since
            // parseComponents refuses an "enabled" that is not a boolean; a throw here would be
            // outside the try in applyFields.
            if (const FieldSpec* on = cs.field("enabled")) c->enabled_ = on->value.get<bool>();
            Component& added = raw->add(std::move(c));
            pending.emplace_back(&added, &cs);
        }
        // Depth first, so a root comes before its descendants in objects and their fields are set
        // in that order too.
        for (const auto& child : spec.children)
            create(*child, raw, id);
        return raw;
    }

    // Stops at the first refusal, leaving earlier components already set, so the callers drop the
    // whole build. A JSON exception from a reader becomes a message too.
    bool applyFields(std::string* error) {
        for (auto& [component, cs] : pending) {
            try {
                if (!applyFieldsOf(*component, *cs, error)) return false;
            } catch (const nlohmann::json::exception& e) {
                if (error) *error = *cs->file + ": " + cs->path + ": " + e.what();
                return false;
            }
        }
        return true;
    }

    bool applyFieldsOf(Component& component, const ComponentSpec& cs, std::string* error) {
        for (const FieldSpec& f : cs.fields) {
            if (!f.info) continue;  // "enabled", set as the component was made
            std::string e = f.info->apply(component, FieldValue{f.value}, ctx);
            if (!e.empty()) {
                if (error) *error = *cs.file + ": " + cs.path + "/" + f.name + ": " + e;
                return false;
            }
        }
        return true;
    }
};

std::shared_ptr<SceneData> SceneLoader::parse(Engine& engine, std::string_view scene,
                                              std::string* error) {
    // The scene's own name starts the set of names being read, so a file that includes itself is
    // refused at once.
    SceneParser p{engine, {std::string(scene)}, {}};
    auto data = p.parseFile(scene, 0);
    if (!data && error) *error = p.error;
    return data;
}

std::shared_ptr<SceneData> SceneLoader::parseText(Engine& engine, std::string_view scene,
                                                  const std::string& file, const std::string& text,
                                                  std::string* error, bool quick) {
    SceneParser p{engine, {std::string(scene)}, {}};
    p.quick = quick;
    auto data = p.parseText(scene, file, text, 0);
    if (!data && error) *error = p.error;
    return data;
}

// A description without objects also gives an empty list, so the caller tells a refusal by the
// message, which is written only on failure.
std::vector<std::unique_ptr<Object>> SceneLoader::buildScene(Engine& engine, const SceneData& data,
                                                             std::string* error) {
    BuildContext ctx(engine, &data, false);
    Builder b{engine, ctx, {}, {}};
    for (const auto& spec : data.objects)
        b.create(*spec, nullptr, 0);
    for (auto& o : b.objects)
        o->id_ = engine.nextId_++;
    // Fields are set only after every object exists, so names resolve forward.
    if (!b.applyFields(error)) return {};
    // Templates are checked now too, against this scene, so a bad one is refused at load.
    for (const auto& [name, spec] : data.templates) {
        // A context for each template keeps one template's names from being seen by the next. The
        // objects built here are dropped at the end of the round and keep the id 0.
        BuildContext tctx(engine, &data, false);
        tctx.sceneNames = &ctx.names;
        Builder tb{engine, tctx, {}, {}};
        tb.create(*spec, nullptr, 0);
        if (!tb.applyFields(error)) return {};
    }
    return std::move(b.objects);
}

std::vector<std::unique_ptr<Object>> SceneLoader::build(Engine& engine, const ObjectSpec& spec,
                                                        std::string* error) {
    BuildContext ctx(engine, engine.scene_.get(), true);
    Builder b{engine, ctx, {}, {}};
    b.create(spec, nullptr, 0);
    // Ids follow creation order: a root with two childless children gets n, n+1 and n+2. They are
    // in place before any field reader runs.
    for (auto& o : b.objects)
        o->id_ = engine.nextId_++;
    if (!b.applyFields(error)) return {};
    return std::move(b.objects);
}

}  // namespace engine
