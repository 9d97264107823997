#include "engine/SceneLoader.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/AssetFile.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/FieldCodec.h"
#include "engine/JsonText.h"
#include "engine/Registry.h"
#include "engine/Utf8.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr int kMaxIncludeDepth = 8;

bool validSceneName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

struct Parser {
    Engine& engine;
    std::set<std::string> including;
    std::string error;

    bool fail(const std::string& file, const std::string& path, const std::string& what) {
        if (error.empty()) error = file + ": " + (path.empty() ? "/" : path) + ": " + what;
        return false;
    }

    std::shared_ptr<SceneData> parseFile(std::string_view scene, int depth) {
        const std::string file = engine.assets().scenePath(scene);
        if (!validSceneName(scene)) {
            error = "unknown scene \"" + excerpt(scene) + "\"";
            return nullptr;
        }
        AssetError why;
        const std::optional<std::string> text = readAsset(file, &why);
        if (!text) {
            error = why.missing
                        ? file + ": unknown scene \"" + std::string(scene) + "\" (no such file)"
                        : file + ": cannot read: " + why.reason;
            return nullptr;
        }
        return parseText(scene, file, *text, depth);
    }

    std::shared_ptr<SceneData> parseText(std::string_view scene, const std::string& file,
                                         const std::string& text, int depth) {
        auto parsed = parseJsonText(text, file, &error);
        if (!parsed) return nullptr;
        try {
            return parseDocument(scene, file, *parsed, depth);
        } catch (const json::exception& e) {
            // Every field is checked before it is read; this is the last guard, so that no
            // JSON error of any kind ever leaves the loader as an exception.
            return fail(file, "", e.what()), nullptr;
        }
    }

    std::shared_ptr<SceneData> parseDocument(std::string_view scene, const std::string& file,
                                             const json& doc, int depth) {
        auto data = std::make_shared<SceneData>();
        data->name = std::string(scene);
        data->file = file;
        if (!doc.is_object()) return fail(file, "", "expected an object"), nullptr;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            static const std::set<std::string> keys{"objects", "templates", "include", "physics"};
            if (!keys.count(it.key()))
                return fail(file, "/" + it.key(), "unknown key \"" + excerpt(it.key()) + "\""),
                       nullptr;
        }
        if (doc.contains("include") && !parseIncludes(doc["include"], *data, file, depth))
            return nullptr;
        if (doc.contains("physics") && !parsePhysics(doc["physics"], *data, file)) return nullptr;
        if (doc.contains("templates")) {
            const json& t = doc["templates"];
            if (!t.is_object()) return fail(file, "/templates", "expected an object"), nullptr;
            for (auto it = t.begin(); it != t.end(); ++it) {
                auto spec =
                    parseObject(it.value(), "/templates/" + it.key(), *data, file, it.key());
                if (!spec) return nullptr;
                data->templates[it.key()] = spec;
            }
        }
        if (!doc.contains("objects") && !doc.contains("include"))
            return fail(file, "", "missing \"objects\""), nullptr;
        if (doc.contains("objects")) {
            const json& objects = doc["objects"];
            if (!objects.is_array()) return fail(file, "/objects", "expected a list"), nullptr;
            for (std::size_t i = 0; i < objects.size(); ++i) {
                auto spec =
                    parseObject(objects[i], "/objects/" + std::to_string(i), *data, file, "");
                if (!spec) return nullptr;
                data->objects.push_back(spec);
            }
        }
        return data;
    }

    bool parseIncludes(const json& v, SceneData& data, const std::string& file, int depth) {
        if (!v.is_array()) return fail(file, "/include", "expected a list of scene names");
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string path = "/include/" + std::to_string(i);
            if (!v[i].is_string()) return fail(file, path, "expected a scene name");
            const std::string name = v[i];
            if (depth >= kMaxIncludeDepth || including.count(name))
                return fail(file, path, "\"" + excerpt(name) + "\" includes itself");
            including.insert(name);
            auto part = parseFile(name, depth + 1);
            including.erase(name);
            if (!part) return false;
            data.objects.insert(data.objects.end(), part->objects.begin(), part->objects.end());
            data.templates.insert(part->templates.begin(), part->templates.end());
            data.physics = part->physics;
        }
        return true;
    }

    bool parsePhysics(const json& v, SceneData& data, const std::string& file) {
        if (!v.is_object()) return fail(file, "/physics", "expected an object");
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string path = "/physics/" + it.key();
            if (it.key() == "gravity") {
                float g[2];
                auto e = readFloats(it.value(), g, 2, 2);
                if (!e.empty()) return fail(file, path, e);
                data.physics.gravity = {g[0], g[1]};
            } else if (it.key() == "kinematicContacts") {
                if (!it.value().is_boolean()) return fail(file, path, "expected true or false");
                data.physics.kinematicContacts = it.value();
            } else {
                return fail(file, path, "unknown key \"" + excerpt(it.key()) + "\"");
            }
        }
        return true;
    }

    std::shared_ptr<ObjectSpec> parseObject(const json& v, const std::string& path,
                                            const SceneData& data, const std::string& file,
                                            const std::string& defaultName) {
        if (!v.is_object()) return fail(file, path, "expected an object"), nullptr;
        auto spec = std::make_shared<ObjectSpec>();
        if (v.contains("instance")) {
            const json& t = v["instance"];
            auto it =
                t.is_string() ? data.templates.find(t.get<std::string>()) : data.templates.end();
            if (it == data.templates.end())
                return fail(file, path + "/instance", "unknown template " + t.dump()), nullptr;
            *spec = *it->second;
        } else {
            spec->name = defaultName;
        }
        spec->file = file;
        spec->path = path;
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& key = it.key();
            const json& value = it.value();
            const std::string at = path + "/" + key;
            std::string e;
            if (key == "name" || key == "tag") {
                if (!value.is_string()) return fail(file, at, "expected a text"), nullptr;
                (key == "name" ? spec->name : spec->tag) = value.get<std::string>();
            } else if (key == "active" || key == "survive") {
                if (!value.is_boolean()) return fail(file, at, "expected true or false"), nullptr;
                (key == "active" ? spec->active : spec->survive) = value.get<bool>();
            } else if (key == "position" || key == "scale") {
                float f[3] = {0, 0, key == "scale" ? 1.0f : 0.0f};
                e = readFloats(value, f, 3, 2);
                if (!e.empty()) return fail(file, at, e), nullptr;
                (key == "position" ? spec->position : spec->scale) = {f[0], f[1], f[2]};
            } else if (key == "rotation") {
                e = readSceneFloat(value, spec->rotation);
                if (!e.empty()) return fail(file, at, e), nullptr;
            } else if (key == "components") {
                if (!parseComponents(value, at, *spec, file)) return nullptr;
            } else if (key == "children") {
                if (!value.is_array()) return fail(file, at, "expected a list"), nullptr;
                for (std::size_t i = 0; i < value.size(); ++i) {
                    auto child =
                        parseObject(value[i], at + "/" + std::to_string(i), data, file, "");
                    if (!child) return nullptr;
                    spec->children.push_back(child);
                }
            } else if (key == "id") {
                if (!v.contains("instance"))
                    return fail(file, at, "only an instance of a template takes an \"id\""),
                           nullptr;
                if (!value.is_string()) return fail(file, at, "expected a text"), nullptr;
            } else if (key != "instance") {
                return fail(file, at, "unknown key \"" + excerpt(key) + "\""), nullptr;
            }
        }
        if (v.contains("id") && v["id"].is_string()) numberNames(*spec, v["id"].get<std::string>());
        if (spec->name.empty()) return fail(file, path, "an object needs a \"name\""), nullptr;
        return spec;
    }

    // An instance's "id" takes the place of "{id}" in the names of its objects, so that one
    // template makes many numbered look-alikes ("Level_{id}" with the stars "{id}_1"...). The
    // template's own objects are shared, so the instance's are copied first.
    static void numberNames(ObjectSpec& spec, const std::string& id) {
        static constexpr std::string_view kToken = "{id}";
        for (std::size_t at = spec.name.find(kToken); at != std::string::npos;
             at = spec.name.find(kToken, at + id.size()))
            spec.name.replace(at, kToken.size(), id);
        for (auto& child : spec.children) {
            child = std::make_shared<ObjectSpec>(*child);
            numberNames(*child, id);
        }
    }

    bool parseComponents(const json& v, const std::string& path, ObjectSpec& spec,
                         const std::string& file) {
        if (!v.is_array()) return fail(file, path, "expected a list");
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string at = path + "/" + std::to_string(i);
            const json& c = v[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return fail(file, at, "a component needs a \"type\"");
            const std::string type = c["type"];
            const ClassInfo* cls = engine.registry().find(type);
            if (!cls) return fail(file, at + "/type", "unknown class \"" + excerpt(type) + "\"");
            ComponentSpec cs{cls, json::object(), at, file};
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() == "type") continue;
                if (it.key() == "enabled") {
                    if (!it.value().is_boolean())
                        return fail(file, at + "/enabled", "expected true or false");
                } else if (!cls->field(it.key())) {
                    return fail(file, at + "/" + it.key(),
                                "unknown field \"" + it.key() + "\" of " + type);
                }
                cs.fields[it.key()] = it.value();
            }
            spec.components.push_back(std::move(cs));
        }
        return true;
    }
};

// Resolves the names a scene's fields use: the objects being built first, then (for clones)
// the running scene.
class BuildContext : public FieldContext {
  public:
    BuildContext(Engine& engine, const SceneData* data, bool fallBackToScene)
        : engine_(engine), data_(data), fallBack_(fallBackToScene) {}

    std::map<std::string, Object*, std::less<>> names;

    Object* object(std::string_view name) override {
        auto it = names.find(name);
        if (it != names.end()) return it->second;
        return fallBack_ ? engine_.findAny(name) : nullptr;
    }
    TemplateRef templ(std::string_view name) override {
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
        for (const ComponentSpec& cs : spec.components) {
            auto c = engine.registry().make(*cs.cls);
            if (cs.fields.contains("enabled")) c->enabled_ = cs.fields["enabled"].get<bool>();
            Component& added = raw->add(std::move(c));
            pending.emplace_back(&added, &cs);
        }
        for (const auto& child : spec.children)
            create(*child, raw, id);
        return raw;
    }

    bool applyFields(std::string* error) {
        for (auto& [component, cs] : pending) {
            try {
                if (!applyFieldsOf(*component, *cs, error)) return false;
            } catch (const nlohmann::json::exception& e) {
                if (error) *error = cs->file + ": " + cs->path + ": " + e.what();
                return false;
            }
        }
        return true;
    }

    bool applyFieldsOf(Component& component, const ComponentSpec& cs, std::string* error) {
        for (auto it = cs.fields.begin(); it != cs.fields.end(); ++it) {
            if (it.key() == "enabled") continue;
            const FieldInfo* f = cs.cls->field(it.key());
            std::string e = f->apply(component, FieldValue{it.value()}, ctx);
            if (!e.empty()) {
                if (error) *error = cs.file + ": " + cs.path + "/" + it.key() + ": " + e;
                return false;
            }
        }
        return true;
    }
};

std::shared_ptr<SceneData> SceneLoader::parse(Engine& engine, std::string_view scene,
                                              std::string* error) {
    Parser p{engine, {std::string(scene)}, {}};
    auto data = p.parseFile(scene, 0);
    if (!data && error) *error = p.error;
    return data;
}

std::shared_ptr<SceneData> SceneLoader::parseText(Engine& engine, std::string_view scene,
                                                  const std::string& file, const std::string& text,
                                                  std::string* error) {
    Parser p{engine, {std::string(scene)}, {}};
    auto data = p.parseText(scene, file, text, 0);
    if (!data && error) *error = p.error;
    return data;
}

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
        BuildContext tctx(engine, &data, false);
        tctx.names = ctx.names;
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
    for (auto& o : b.objects)
        o->id_ = engine.nextId_++;
    if (!b.applyFields(error)) return {};
    return std::move(b.objects);
}

}  // namespace engine
