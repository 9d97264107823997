#pragma once

#include <string>

#include <SDL_image.h>

namespace engine {

// The SDL2_image functions the engine calls, from the library opened on first use.
struct ImageApi {
    decltype(&IMG_Load_RW) loadRw = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
};

// Null, with the reason in *error, when the library or one of its functions is missing; the
// first call decides for the whole process.
const ImageApi* imageApi(std::string* error);

}  // namespace engine
