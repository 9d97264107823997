// The browser build links SDL2_mixer, SDL2_image and SDL2_ttf into the page itself: there is
// nothing to open, so a "library" is the table of the functions the engine looks up by name.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <bit>
#include <map>
#include <string_view>

#include "engine/SharedLibrary.h"

namespace engine {

namespace {

using Symbols = std::map<std::string_view, void*>;

// A static_cast cannot turn a function pointer into void*, so the bits are copied, which compiles
// only where both have the same size. The signature is lost here: SharedLibrary::bind casts back
// to the type its caller names, and that type must match the function.
template <class Function>
void* address(Function* function) {
    return std::bit_cast<void*>(function);
}

const Symbols& linkedSymbols() {
    // Built on the first call and kept for the process; the string_view keys point at literals,
    // which live as long. A function that is to be bound by name needs an entry here, or bind
    // fails with "not linked into the page".
    static const Symbols symbols = {
        {"Mix_AllocateChannels", address(&Mix_AllocateChannels)},
        {"Mix_CloseAudio", address(&Mix_CloseAudio)},
        {"Mix_FreeChunk", address(&Mix_FreeChunk)},
        {"Mix_HaltChannel", address(&Mix_HaltChannel)},
        {"Mix_Init", address(&Mix_Init)},
        {"Mix_LoadWAV_RW", address(&Mix_LoadWAV_RW)},
        {"Mix_OpenAudio", address(&Mix_OpenAudio)},
        {"Mix_Pause", address(&Mix_Pause)},
        {"Mix_PlayChannel", address(&Mix_PlayChannel)},
        {"Mix_Playing", address(&Mix_Playing)},
        {"Mix_Quit", address(&Mix_Quit)},
        {"Mix_Resume", address(&Mix_Resume)},
        {"Mix_Volume", address(&Mix_Volume)},
        {"IMG_Init", address(&IMG_Init)},
        {"IMG_LoadSizedSVG_RW", address(&IMG_LoadSizedSVG_RW)},
        {"IMG_Load_RW", address(&IMG_Load_RW)},
        {"IMG_SavePNG", address(&IMG_SavePNG)},
        {"TTF_CloseFont", address(&TTF_CloseFont)},
        {"TTF_FontHeight", address(&TTF_FontHeight)},
        {"TTF_FontLineSkip", address(&TTF_FontLineSkip)},
        {"TTF_GlyphIsProvided32", address(&TTF_GlyphIsProvided32)},
        {"TTF_Init", address(&TTF_Init)},
        {"TTF_OpenFontRW", address(&TTF_OpenFontRW)},
        {"TTF_RenderUTF8_Blended", address(&TTF_RenderUTF8_Blended)},
        {"TTF_RenderUTF8_Blended_Wrapped", address(&TTF_RenderUTF8_Blended_Wrapped)},
        {"TTF_SetFontStyle", address(&TTF_SetFontStyle)},
        {"TTF_SetFontWrappedAlign", address(&TTF_SetFontWrappedAlign)},
        {"TTF_SizeUTF8", address(&TTF_SizeUTF8)},
    };
    return symbols;
}

}  // namespace

void* linkedFunction(const char* name) {
    const Symbols& symbols = linkedSymbols();
    // The name is compared by its characters, not its address, and must not be null because a
    // string_view is made from it.
    const auto found = symbols.find(name);
    return found == symbols.end() ? nullptr : found->second;
}

}  // namespace engine
