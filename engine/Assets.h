#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// How a material looks: a colour, and optionally a sprite drawn in that colour.
struct Material {
    std::string name;
    Color color;
    std::string sprite;
};

// What the game ships under assets/: sprites (SVG or PNG), sounds (WAV or OGG), materials,
// scenes and the settings file. Sprites and sounds are found by file name without extension.
class Assets {
  public:
    explicit Assets(std::string root);

    const std::string& root() const { return root_; }
    std::string scenePath(std::string_view scene) const;
    // A problem with materials.json; the game runs on without its materials.
    const std::string& error() const { return error_; }

    bool hasSprite(std::string_view name) const { return sprites_.count(std::string(name)) > 0; }
    std::string spritePath(std::string_view name) const;
    bool hasSound(std::string_view name) const { return sounds_.count(std::string(name)) > 0; }
    std::string soundPath(std::string_view name) const;
    const Material* material(std::string_view name) const;

  private:
    std::string root_;
    std::string error_;
    std::map<std::string, std::string, std::less<>> sprites_;
    std::map<std::string, std::string, std::less<>> sounds_;
    std::map<std::string, Material, std::less<>> materials_;
};

}  // namespace engine
