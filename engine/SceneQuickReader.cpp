// The quick reading of a scene file (engine/SceneParser.h): straight from the text into the
// scene's description, with the tree reading's checks, in one pass. Wherever the tree reading
// would refuse the file, or the order of the text could make the two readings differ, it gives
// up and the tree reading reads the file again.
#include <iterator>
#include <string>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/FieldCodec.h"
#include "engine/JsonReader.h"
#include "engine/Registry.h"
#include "engine/SceneParser.h"

namespace engine {

using nlohmann::json;

struct SceneParser::Quick {
    SceneParser& parser;
    JsonReader& r;
    SceneData& data;
    const std::string& file;
    std::shared_ptr<const std::string> fileName;  // shared by its components
    // The scene's own templates read so far (the included ones are in data.templates too).
    std::set<std::string, std::less<>> own;
    std::unordered_map<std::string, const ClassInfo*> classes;

    // The JSON path of what is being read: each step adds its part and takes it off again.
    std::string path;
    struct Step {
        std::string& path;
        std::size_t mark;
        Step(std::string& p, std::string_view part, std::size_t index) : path(p), mark(p.size()) {
            path += part;
            path += std::to_string(index);
        }
        ~Step() { path.resize(mark); }
    };

    // An object (or a template, named `templateName`) at `path`; nullptr when it gave up.
    std::shared_ptr<ObjectSpec> object(const std::string& defaultName,
                                       const std::string* templateName) {
        if (!r.objectStart()) return nullptr;
        std::string name, tag, instance, id;
        bool active = true, survive = false;
        Vec3 position{}, scale{1, 1, 1};
        float rotation = 0;
        std::vector<std::shared_ptr<const ComponentSpec>> components;
        components.reserve(2);
        std::vector<std::shared_ptr<ObjectSpec>> children;
        enum : unsigned {
            kName = 1,
            kTag = 2,
            kActive = 4,
            kSurvive = 8,
            kPosition = 16,
            kScale = 32,
            kRotation = 64,
            kComponents = 128,
            kChildren = 256,
            kInstance = 512,
            kId = 1024,
        };
        unsigned seen = 0;
        auto once = [&](unsigned key) {
            if (seen & key) return r.giveUp();
            seen |= key;
            return true;
        };
        std::size_t count = 0;
        std::string key;
        while (r.member(count, key)) {
            const std::string_view k = key;  // compared by length first
            if (k == "name") {
                if (!once(kName) || !r.readString(name)) return nullptr;
            } else if (k == "tag") {
                if (!once(kTag) || !r.readString(tag)) return nullptr;
            } else if (k == "active") {
                if (!once(kActive) || !r.readBool(active)) return nullptr;
            } else if (k == "survive") {
                if (!once(kSurvive) || !r.readBool(survive)) return nullptr;
            } else if (k == "position" || k == "scale") {
                const bool isScale = k == "scale";
                json value;
                if (!once(isScale ? kScale : kPosition) || !r.readValue(value)) return nullptr;
                float f[3] = {0, 0, isScale ? 1.0f : 0.0f};
                if (!readFloats(value, f, 3, 2).empty()) return nullptr;
                (isScale ? scale : position) = {f[0], f[1], f[2]};
            } else if (k == "rotation") {
                json value;
                if (!once(kRotation) || !r.readValue(value)) return nullptr;
                if (!readSceneFloat(value, rotation).empty()) return nullptr;
            } else if (k == "components") {
                if (!once(kComponents) || !r.arrayStart()) return nullptr;
                std::size_t i = 0;
                while (r.element(i)) {
                    const Step step(path, "/components/", i - 1);
                    auto c = component();
                    if (!c) return nullptr;
                    components.push_back(std::move(c));
                }
            } else if (k == "children") {
                if (!once(kChildren) || !r.arrayStart()) return nullptr;
                std::size_t i = 0;
                while (r.element(i)) {
                    const Step step(path, "/children/", i - 1);
                    auto child = object("", templateName);
                    if (!child) return nullptr;
                    children.push_back(std::move(child));
                }
            } else if (k == "instance") {
                if (!once(kInstance) || !r.readString(instance)) return nullptr;
            } else if (k == "id") {
                if (!once(kId) || !r.readString(id)) return nullptr;
            } else {
                return nullptr;
            }
        }
        if (r.failed()) return nullptr;
        if ((seen & kId) && !(seen & kInstance)) return nullptr;
        auto spec = std::make_shared<ObjectSpec>();
        if (seen & kInstance) {
            // The tree reading reads a scene's templates in the order of their names: inside a
            // template, only one named before it is known there.
            if (templateName && !(own.count(instance) && instance < *templateName)) return nullptr;
            const auto it = data.templates.find(instance);
            if (it == data.templates.end()) return nullptr;
            *spec = *it->second;
        } else {
            spec->name = defaultName;
        }
        if (seen & kName) spec->name = std::move(name);
        if (seen & kTag) spec->tag = std::move(tag);
        if (seen & kActive) spec->active = active;
        if (seen & kSurvive) spec->survive = survive;
        if (seen & kPosition) spec->position = position;
        if (seen & kScale) spec->scale = scale;
        if (seen & kRotation) spec->rotation = rotation;
        if (spec->components.empty()) {
            spec->components = std::move(components);
        } else {
            spec->components.insert(spec->components.end(),
                                    std::make_move_iterator(components.begin()),
                                    std::make_move_iterator(components.end()));
        }
        if (spec->children.empty()) {
            spec->children = std::move(children);
        } else {
            spec->children.insert(spec->children.end(), std::make_move_iterator(children.begin()),
                                  std::make_move_iterator(children.end()));
        }
        if (seen & kId) numberNames(*spec, id);
        if (spec->name.empty()) return nullptr;
        return spec;
    }

    std::shared_ptr<const ComponentSpec> component() {
        if (!r.objectStart()) return nullptr;
        auto cs = std::make_shared<ComponentSpec>();
        cs->path = path;
        cs->file = fileName;
        std::vector<FieldSpec>& fields = cs->fields;
        fields.reserve(4);  // most components set a few
        // Fields before "type" (seldom: it comes first) wait for the class to be known.
        std::size_t count = 0;
        std::string key;
        while (r.member(count, key)) {
            if (std::string_view(key) == "type") {
                std::string type;
                if (cs->cls || !r.readString(type)) return nullptr;
                cs->cls = classNamed(type);
                if (!cs->cls) return nullptr;
                for (FieldSpec& waiting : fields)
                    if (!known(*cs->cls, waiting)) return nullptr;
                continue;
            }
            FieldSpec f{std::move(key), nullptr, {}};
            key.clear();
            if (!r.readValue(f.value)) return nullptr;
            if (cs->cls && !known(*cs->cls, f)) return nullptr;
            // In the order of their names, as the tree holds them; a name given twice is not.
            auto at = fields.end();
            while (at != fields.begin() && (at - 1)->name >= f.name)
                --at;
            if (at != fields.end() && at->name == f.name) return nullptr;
            fields.insert(at, std::move(f));
        }
        if (r.failed() || !cs->cls) return nullptr;
        return cs;
    }

    // The registry's classes by name, those of this file found once.
    const ClassInfo* classNamed(const std::string& type) {
        const auto it = classes.find(type);
        if (it != classes.end()) return it->second;
        const ClassInfo* cls = parser.engine.registry().find(type);
        classes.emplace(type, cls);
        return cls;
    }

    // Finds the class's reader of the field; false when the class has no such field.
    static bool known(const ClassInfo& cls, FieldSpec& f) {
        if (f.name == "enabled") return f.value.is_boolean();
        f.info = cls.field(f.name);
        return f.info != nullptr;
    }
};

std::shared_ptr<SceneData> SceneParser::readQuickly(std::string_view scene, const std::string& file,
                                                    const std::string& text, int depth) {
    JsonReader r(text);
    auto data = std::make_shared<SceneData>();
    data->name = std::string(scene);
    data->file = file;
    Quick q{*this, r, *data, file, sharedName(file), {}, {}, {}};
    try {
        if (!r.objectStart()) return nullptr;
        bool include = false, physics = false, templates = false, objects = false;
        std::size_t count = 0;
        std::string key;
        while (r.member(count, key)) {
            if (key == "include") {
                // First or not at all: the tree reading puts the included files' objects
                // before the scene's own, and its physics under the scene's.
                json value;
                if (count != 1 || !r.readValue(value)) return nullptr;
                if (!parseIncludes(value, *data, file, depth)) return nullptr;
                include = true;
            } else if (key == "physics") {
                json value;
                if (physics || !r.readValue(value)) return nullptr;
                if (!parsePhysics(value, *data, file)) return nullptr;
                physics = true;
            } else if (key == "templates") {
                // Before the objects, which may be their instances.
                if (templates || objects || !r.objectStart()) return nullptr;
                templates = true;
                std::size_t n = 0;
                std::string name;
                while (r.member(n, name)) {
                    if (q.own.count(name)) return nullptr;
                    q.path = "/templates/" + name;
                    auto spec = q.object(name, &name);
                    if (!spec) return nullptr;
                    data->templates[name] = std::move(spec);
                    q.own.insert(name);
                }
                if (r.failed()) return nullptr;
            } else if (key == "objects") {
                if (objects || !r.arrayStart()) return nullptr;
                objects = true;
                std::size_t i = 0;
                while (r.element(i)) {
                    q.path = "/objects/" + std::to_string(i - 1);
                    auto spec = q.object("", nullptr);
                    if (!spec) return nullptr;
                    data->objects.push_back(std::move(spec));
                }
                if (r.failed()) return nullptr;
            } else {
                return nullptr;
            }
        }
        if (!r.atEnd() || (!objects && !include)) return nullptr;
    } catch (const json::exception&) {
        return nullptr;
    }
    return data;
}

}  // namespace engine
