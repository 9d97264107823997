#pragma once

#include <SDL_rwops.h>

#include <optional>
#include <string>

namespace engine {

// Why an asset could not be read.
struct AssetError {
    bool missing = false;  // there is no file of that name
    std::string reason;    // "no such file", "a FIFO, not a regular file", the system's words
};

// The one way the engine reads a whole shipped file (a scene, materials, a sprite, a sound, a
// level, the settings, an input script): through SDL's file layer, so that a path relative to
// the asset root also finds files packed in a phone package (SDL reads Android's assets) or a
// browser bundle (the packed virtual file system). Only regular files are opened, and never in
// a way that could wait: a FIFO, a device or a folder in a file's place is refused by what it is.
// Nullopt, with the reason in *error when given, when the file cannot be read.
std::optional<std::string> readAsset(const std::string& path, AssetError* error = nullptr);

// The same opening rules, for a reader that takes SDL_RWops itself; null on failure. The
// caller closes it.
SDL_RWops* openAsset(const std::string& path, AssetError* error = nullptr);

}  // namespace engine
