#pragma once

#include <string>

#include <fontconfig/fontconfig.h>

namespace engine {

// The fontconfig functions the engine calls to find a system font for a character the game's
// font lacks, from the library opened (and its configuration loaded) on first use.
struct FontconfigApi {
    FcConfig* config = nullptr;
    decltype(&FcPatternCreate) patternCreate = nullptr;
    decltype(&FcPatternDestroy) patternDestroy = nullptr;
    decltype(&FcPatternAddCharSet) patternAddCharSet = nullptr;
    decltype(&FcPatternAddBool) patternAddBool = nullptr;
    decltype(&FcPatternGetString) patternGetString = nullptr;
    decltype(&FcPatternGetCharSet) patternGetCharSet = nullptr;
    decltype(&FcCharSetCreate) charSetCreate = nullptr;
    decltype(&FcCharSetDestroy) charSetDestroy = nullptr;
    decltype(&FcCharSetAddChar) charSetAddChar = nullptr;
    decltype(&FcCharSetHasChar) charSetHasChar = nullptr;
    decltype(&FcConfigSubstitute) configSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
    decltype(&FcFontMatch) fontMatch = nullptr;
};

// Null, with the reason in *error, when the library or one of its functions is missing or its
// configuration does not load; the first call decides for the whole process.
const FontconfigApi* fontconfigApi(std::string* error);

}  // namespace engine
