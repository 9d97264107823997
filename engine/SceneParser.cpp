/*
 * Reads a scene's JSON into a SceneData, checking its structure on the way, and can write a
 * SceneData back as text for comparison. parseFile loads the text, parseText tries the quick
 * reading and falls back to parseTree, and parseDocument walks the tree. Includes go back through
 * parseFile, so a part is parsed whole before it is merged. The methods share one error text, in
 * which fail keeps the first message, and the set of scene names now being read. Field values are
 * only stored here; they are applied when the objects are built.
 */
#include "engine/SceneParser.h"

#include <cctype>
#include <cstdio>
#include <string>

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

// The scene asked for is at depth 0, so a chain may go eight includes deep; a file at depth 8 may
// include nothing.
constexpr int kMaxIncludeDepth = 8;

// Letters, digits, "_" and "-" only, 1 to 64 of them, which keeps dots and slashes out of the path
// made from the name. The cast matters, as isalnum is undefined for a negative char.
bool validSceneName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Writes a value so that its kind shows: 1 becomes "u1", -1 becomes "i-1" and 1.0 becomes "f" with
// its hexadecimal form. Two readings that differ only in the kind of a number thus give different
// texts.
void describeValue(const json& v, std::string& out) {
    char number[40];
    switch (v.type()) {
        case json::value_t::object:
            out += '{';
            for (auto it = v.begin(); it != v.end(); ++it) {
                out += '"' + it.key() + "\":";
                describeValue(it.value(), out);
                out += ',';
            }
            out += '}';
            return;
        case json::value_t::array:
            out += '[';
            for (const json& e : v) {
                describeValue(e, out);
                out += ',';
            }
            out += ']';
            return;
        case json::value_t::number_unsigned:
            out += "u" + std::to_string(v.get<std::uint64_t>());
            return;
        case json::value_t::number_integer:
            out += "i" + std::to_string(v.get<std::int64_t>());
            return;
        case json::value_t::number_float:
            // %a writes the exact binary value, so two doubles that differ in the last bit do not
            // print alike, as they could with rounded decimals.
            std::snprintf(number, sizeof number, "f%a", v.get<double>());
            out += number;
            return;
        default:
            out += v.dump();
    }
}

void describeObject(const ObjectSpec& o, const std::string& indent, std::string& out) {
    char numbers[200];
    std::snprintf(numbers, sizeof numbers, " at (%a %a %a) scale (%a %a %a) turned %a",
                  o.position.x, o.position.y, o.position.z, o.scale.x, o.scale.y, o.scale.z,
                  o.rotation);
    out += indent + "\"" + o.name + "\" tag \"" + o.tag + "\"" + (o.active ? "" : " inactive") +
           (o.survive ? " survives" : "") + numbers + "\n";
    for (const auto& c : o.components) {
        out += indent + "  " + (c->cls ? c->cls->name : "?") + " from " + *c->file + " " + c->path +
               " ";
        out += '{';
        for (const FieldSpec& f : c->fields) {
            // A field without a reader is the component's "enabled"; marking it shows when two
            // readings disagree on which reader a field has.
            out += '"' + f.name + (f.info ? "\":" : "\"(the switch):");
            describeValue(f.value, out);
            out += ',';
        }
        out += '}';
        out += '\n';
    }
    for (const auto& child : o.children)
        describeObject(*child, indent + "    ", out);
}

}  // namespace

std::string describe(const SceneData& data) {
    char physics[80];
    std::snprintf(physics, sizeof physics, " gravity (%a %a)%s\n", data.physics.gravity.x,
                  data.physics.gravity.y, data.physics.kinematicContacts ? " kinematic" : "");
    std::string out = "scene " + data.name + " from " + data.file + physics;
    // Templates come from a map, so they are listed by name whatever order the file had; objects
    // keep their order in the list, which is also the order they are built in.
    for (const auto& [name, spec] : data.templates) {
        out += "template " + name + "\n";
        describeObject(*spec, "  ", out);
    }
    for (const auto& spec : data.objects)
        describeObject(*spec, "", out);
    return out;
}

std::shared_ptr<const std::string> SceneParser::sharedName(const std::string& file) {
    // Remembers the last file only. Components read in a row from one file share one string; after
    // an include the outer file gets a new one with the same text.
    if (!fileName || *fileName != file) fileName = std::make_shared<const std::string>(file);
    return fileName;
}

// Keeps the first message, so a caller further out cannot cover the precise cause with a vaguer
// one. It returns false for the bool methods; those that return a pointer write "fail(...),
// nullptr". An empty path stands for the document itself and is shown as "/".
bool SceneParser::fail(const std::string& file, const std::string& path, const std::string& what) {
    if (error.empty()) error = file + ": " + (path.empty() ? "/" : path) + ": " + what;
    return false;
}

std::shared_ptr<SceneData> SceneParser::parseFile(std::string_view scene, int depth) {
    const std::string file = engine.assets().scenePath(scene);
    if (!validSceneName(scene)) {
        error = "unknown scene \"" + excerpt(scene) + "\"";
        return nullptr;
    }
    AssetError why;
    // A missing file and one that cannot be read get different messages, as the first usually
    // means a wrong name.
    const std::optional<std::string> text = readAsset(file, &why);
    if (!text) {
        error = why.missing ? file + ": unknown scene \"" + std::string(scene) + "\" (no such file)"
                            : file + ": cannot read: " + why.reason;
        return nullptr;
    }
    return parseText(scene, file, *text, depth);
}

std::shared_ptr<SceneData> SceneParser::parseText(std::string_view scene, const std::string& file,
                                                  const std::string& text, int depth) {
    // A null from the quick reading is not yet a refusal: the tree reading decides and words the
    // message. Accepted texts are normally read once, refused ones twice. The error must be
    // cleared in between, or fail would keep the quick reading's message.
    if (quick) {
        if (auto data = readQuickly(scene, file, text, depth)) return data;
        // Read again from the start, with the messages of the tree reading.
        error.clear();
    }
    return parseTree(scene, file, text, depth);
}

std::shared_ptr<SceneData> SceneParser::parseTree(std::string_view scene, const std::string& file,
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

// The order of the steps carries meaning. Includes come first so that the file's own templates and
// objects can use theirs, physics next so that it can override what was included, and templates
// before objects because an instance is resolved as soon as it is parsed.
std::shared_ptr<SceneData> SceneParser::parseDocument(std::string_view scene,
                                                      const std::string& file, const json& doc,
                                                      int depth) {
    auto data = std::make_shared<SceneData>();
    data->name = std::string(scene);
    data->file = file;
    if (!doc.is_object()) return fail(file, "", "expected an object"), nullptr;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        static const std::set<std::string> keys{"objects", "templates", "include", "physics"};
        // An unknown key is refused rather than skipped, so a misspelled "templates" is reported
        // instead of quietly losing them.
        if (!keys.count(it.key()))
            return fail(file, "/" + it.key(), "unknown key \"" + excerpt(it.key()) + "\""), nullptr;
    }
    if (doc.contains("include") && !parseIncludes(doc["include"], *data, file, depth))
        return nullptr;
    if (doc.contains("physics") && !parsePhysics(doc["physics"], *data, file)) return nullptr;
    if (doc.contains("templates")) {
        const json& t = doc["templates"];
        if (!t.is_object()) return fail(file, "/templates", "expected an object"), nullptr;
        for (auto it = t.begin(); it != t.end(); ++it) {
            // The key serves as the object's name unless the template gives one. Templates are
            // read in key order, so one can be an instance of an included template or of one whose
            // key sorts earlier: "b" can use "a", but "a" cannot use "b" unless an include brought
            // it.
            auto spec = parseObject(it.value(), "/templates/" + it.key(), *data, file, it.key());
            if (!spec) return nullptr;
            // Assignment replaces an included template of the same name. Objects parsed before
            // this keep the older one, as they hold their own copy of its spec.
            data->templates[it.key()] = spec;
        }
    }
    // A file made only of includes is accepted.
    if (!doc.contains("objects") && !doc.contains("include"))
        return fail(file, "", "missing \"objects\""), nullptr;
    if (doc.contains("objects")) {
        const json& objects = doc["objects"];
        if (!objects.is_array()) return fail(file, "/objects", "expected a list"), nullptr;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // The empty default name means that an object in the list must get its name from its
            // own "name" or from its template.
            auto spec = parseObject(objects[i], "/objects/" + std::to_string(i), *data, file, "");
            if (!spec) return nullptr;
            data->objects.push_back(spec);
        }
    }
    return data;
}

bool SceneParser::parseIncludes(const json& v, SceneData& data, const std::string& file,
                                int depth) {
    if (!v.is_array()) return fail(file, "/include", "expected a list of scene names");
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string path = "/include/" + std::to_string(i);
        if (!v[i].is_string()) return fail(file, path, "expected a scene name");
        const std::string name = v[i];
        // The set holds the chain of files now being read, so A including B including A is
        // refused. The depth test gives the same message for a chain that is merely too long.
        if (depth >= kMaxIncludeDepth || including.count(name))
            return fail(file, path, "\"" + excerpt(name) + "\" includes itself");
        including.insert(name);
        auto part = parseFile(name, depth + 1);
        // Taken out again once read, so two files side by side may include the same part; its
        // objects are then added once for each.
        including.erase(name);
        // The message already names the included file and the place in it, so nothing is added
        // here.
        if (!part) return false;
        data.objects.insert(data.objects.end(), part->objects.begin(), part->objects.end());
        // insert keeps what is there: when two includes define one template, the first listed
        // wins.
        data.templates.insert(part->templates.begin(), part->templates.end());
        // Physics is taken whole, so the last include listed decides. The file's own "physics" is
        // read afterwards and changes only the keys it names.
        data.physics = part->physics;
    }
    return true;
}

bool SceneParser::parsePhysics(const json& v, SceneData& data, const std::string& file) {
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

std::shared_ptr<ObjectSpec> SceneParser::parseObject(const json& v, const std::string& path,
                                                     const SceneData& data, const std::string& file,
                                                     const std::string& defaultName) {
    if (!v.is_object()) return fail(file, path, "expected an object"), nullptr;
    auto spec = std::make_shared<ObjectSpec>();
    if (v.contains("instance")) {
        const json& t = v["instance"];
        // A value that is not a text goes the same way as an unknown name, so one test covers
        // both, and dump can print either in the message.
        auto it = t.is_string() ? data.templates.find(t.get<std::string>()) : data.templates.end();
        if (it == data.templates.end())
            return fail(file, path + "/instance", "unknown template " + t.dump()), nullptr;
        *spec = *it->second;
    } else {
        spec->name = defaultName;
    }
    // For an instance, the keys write over the template's copied values, while "components" and
    // "children" add to the lists it brought. The lists are copies too, so adding to them leaves
    // the template as it was.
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
            // The third number starts at 1 for a scale and 0 for a position, and keeps that when
            // readFloats does not fill it. An instance that sets its position therefore does not
            // inherit the template's z.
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
                auto child = parseObject(value[i], at + "/" + std::to_string(i), data, file, "");
                if (!child) return nullptr;
                spec->children.push_back(child);
            }
        } else if (key == "id") {
            // The id is only checked here. It is used after the loop, because keys come in name
            // order and "name" is read after "id".
            if (!v.contains("instance"))
                return fail(file, at, "only an instance of a template takes an \"id\""), nullptr;
            if (!value.is_string()) return fail(file, at, "expected a text"), nullptr;
        } else if (key != "instance") {
            return fail(file, at, "unknown key \"" + excerpt(key) + "\""), nullptr;
        }
    }
    // Runs once the name and children are final, so "{id}" is also replaced in a name the instance
    // gives itself and in children it adds.
    if (v.contains("id") && v["id"].is_string()) numberNames(*spec, v["id"].get<std::string>());
    // Tested last, as the name may come from the default, the template or the "name" key.
    if (spec->name.empty()) return fail(file, path, "an object needs a \"name\""), nullptr;
    return spec;
}

// An instance's "id" takes the place of "{id}" in the names of its objects, so that one
// template makes many numbered look-alikes ("Level_{id}" with the stars "{id}_1"...). The
// template's own objects are shared, so the instance's are copied first; their components stay
// the template's.
void SceneParser::numberNames(ObjectSpec& spec, const std::string& id) {
    static constexpr std::string_view kToken = "{id}";
    // The search goes on behind the inserted id, so an id that itself contains "{id}" cannot make
    // this loop endless. With the id "12", "Level_{id}" becomes "Level_12" and the next search
    // starts after the "12".
    for (std::size_t at = spec.name.find(kToken); at != std::string::npos;
         at = spec.name.find(kToken, at + id.size()))
        spec.name.replace(at, kToken.size(), id);
    for (auto& child : spec.children) {
        // Only this object's pointer is exchanged for the copy; renaming through the old pointer
        // would rename the child in the template and in its other instances. The recursion does
        // the same one level down.
        child = std::make_shared<ObjectSpec>(*child);
        numberNames(*child, id);
    }
}

bool SceneParser::parseComponents(const json& v, const std::string& path, ObjectSpec& spec,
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
        // The path and file are kept because the values are read only at build time, where
        // SceneLoader needs them to say which component was refused.
        auto cs = std::make_shared<ComponentSpec>(ComponentSpec{cls, {}, at, sharedName(file)});
        // The tree holds the keys in the order of their names.
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            const FieldInfo* info = nullptr;
            // "enabled" belongs to every component, not to a class, so its reader stays null and
            // the builder skips it among the fields. Its type is checked here because the builder
            // reads it without a further check.
            if (it.key() == "enabled") {
                if (!it.value().is_boolean())
                    return fail(file, at + "/enabled", "expected true or false");
            } else if (!(info = cls->field(it.key()))) {
                return fail(file, at + "/" + it.key(),
                            "unknown field \"" + it.key() + "\" of " + type);
            }
            // The value is copied, since the parsed tree ends with parseTree while the spec lives
            // on in the scene's description.
            cs->fields.push_back({it.key(), info, it.value()});
        }
        spec.components.push_back(std::move(cs));
    }
    return true;
}

}  // namespace engine
