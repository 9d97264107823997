/*
 * Indexes the sprites and sounds under the asset root by file stem and loads materials.json, all
 * in the constructor; later lookups only read these maps. An unknown name gives an empty path or a
 * null material. A problem with the materials goes to error_, where a later one replaces an
 * earlier one, and construction still completes.
 */
#include "engine/Assets.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/AssetFile.h"
#include "engine/FieldCodec.h"
#include "engine/JsonText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// emplace keeps the first entry for a stem: with both hero.svg and hero.png the one listed first
// wins, and directory order is unspecified. Subfolders are not entered, and extensions match by
// case, so hero.PNG is left out.
void scan(const fs::path& dir, std::initializer_list<const char*> extensions,
          std::map<std::string, std::string, std::less<>>& out) {
    // With ec, a folder that is missing or cannot be opened gives an empty range instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        for (const char* e : extensions)
            if (ext == e) out.emplace(entry.path().stem().string(), entry.path().string());
    }
}

}  // namespace

Assets::Assets(std::string root) : root_(std::move(root)) {
    scan(fs::path(root_) / "sprites", {".svg", ".png"}, sprites_);
    scan(fs::path(root_) / "sounds", {".wav", ".ogg"}, sounds_);

    const std::string file = (fs::path(root_) / "materials.json").string();
    AssetError why;
    const std::optional<std::string> text = readAsset(file, &why);
    if (!text) {
        // Having no materials.json is allowed and leaves error_ empty.
        if (!why.missing) error_ = file + ": cannot read: " + why.reason;
        return;
    }
    std::optional<nlohmann::json> parsed = parseJsonText(*text, file, &error_);
    if (!parsed) return;
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        error_ = file + ": not a JSON object of materials";
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        Material m;
        m.name = it.key();
        const auto& v = it.value();
        if (!v.is_object()) {
            error_ = file + ": /" + it.key() + ": expected an object";
            continue;
        }
        if (v.contains("color")) {
            // A bad colour is reported, but the material is still added, unlike an entry that is
            // not an object.
            auto e = readColor(v["color"], m.color);
            if (!e.empty()) error_ = file + ": /" + it.key() + "/color: " + e;
        }
        if (v.contains("sprite") && v["sprite"].is_string()) m.sprite = v["sprite"];
        materials_.emplace(m.name, std::move(m));
    }
}

std::string Assets::scenePath(std::string_view scene) const {
    return (fs::path(root_) / "scenes" / (std::string(scene) + ".json")).string();
}

std::string Assets::spritePath(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? std::string() : it->second;
}

std::string Assets::soundPath(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? std::string() : it->second;
}

const Material* Assets::material(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

}  // namespace engine
