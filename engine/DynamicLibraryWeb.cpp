// The browser build links SDL2_mixer, SDL2_image and SDL2_ttf into the page itself: there is
// nothing to open, so a "library" is the table of the functions the engine looks up by name.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string_view>

#include "engine/DynamicLibrary.h"

namespace engine {

namespace {

using Symbols = std::map<std::string_view, void*>;

// Data and function pointers have no implicit conversion, so the bits are copied as they are;
// bit_cast compiles only if both have the same size. DynamicLibrary::bind does the reverse, and
// there the caller's Function type must match the real signature, since the table keeps no types.
template <class Function>
void* address(Function* function) {
    return std::bit_cast<void*>(function);
}

const Symbols& linkedSymbols() {
    // Built on the first look-up and kept from then on. The string_view keys point at literals, so
    // they stay valid. A function the engine starts to look up by name needs a row here too, or
    // symbol() fails for it in the browser build.
    static const Symbols symbols = {
        {"Mix_Init", address(&Mix_Init)},
        {"Mix_Quit", address(&Mix_Quit)},
        {"Mix_OpenAudio", address(&Mix_OpenAudio)},
        {"Mix_CloseAudio", address(&Mix_CloseAudio)},
        {"Mix_AllocateChannels", address(&Mix_AllocateChannels)},
        {"Mix_LoadWAV", address(&Mix_LoadWAV)},
        {"Mix_FreeChunk", address(&Mix_FreeChunk)},
        {"Mix_PlayChannel", address(&Mix_PlayChannel)},
        {"Mix_Playing", address(&Mix_Playing)},
        {"Mix_HaltChannel", address(&Mix_HaltChannel)},
        {"Mix_Volume", address(&Mix_Volume)},
        {"Mix_Pause", address(&Mix_Pause)},
        {"Mix_Resume", address(&Mix_Resume)},
        {"IMG_Init", address(&IMG_Init)},
        {"IMG_Load", address(&IMG_Load)},
        {"IMG_LoadSizedSVG_RW", address(&IMG_LoadSizedSVG_RW)},
        {"IMG_SavePNG", address(&IMG_SavePNG)},
        {"TTF_Init", address(&TTF_Init)},
        {"TTF_OpenFont", address(&TTF_OpenFont)},
        {"TTF_CloseFont", address(&TTF_CloseFont)},
        {"TTF_FontHeight", address(&TTF_FontHeight)},
        {"TTF_FontLineSkip", address(&TTF_FontLineSkip)},
        {"TTF_SetFontStyle", address(&TTF_SetFontStyle)},
        {"TTF_SetFontWrappedAlign", address(&TTF_SetFontWrappedAlign)},
        {"TTF_SizeUTF8", address(&TTF_SizeUTF8)},
        {"TTF_RenderUTF8_Blended_Wrapped", address(&TTF_RenderUTF8_Blended_Wrapped)},
    };
    return symbols;
}

}  // namespace

// Succeeds for whatever name is given and leaves the error parameter untouched; a missing function
// shows up later, in symbol().
const DynamicLibrary* DynamicLibrary::load(const std::string& file, std::string*) {
    static std::map<std::string, std::unique_ptr<DynamicLibrary>> opened;
    if (auto it = opened.find(file); it != opened.end()) return it->second.get();
    // The constructor is private, which rules out make_unique. The handle is null because nothing
    // was opened.
    std::unique_ptr<DynamicLibrary> library(new DynamicLibrary(file, nullptr));
    return opened.emplace(file, std::move(library)).first->second.get();
}

// All libraries share one table, so file_ serves just the error text and does not narrow the
// search. name must not be null; error may be.
void* DynamicLibrary::symbol(const char* name, std::string* error) const {
    const Symbols& symbols = linkedSymbols();
    if (const auto found = symbols.find(name); found != symbols.end()) return found->second;
    if (error) *error = file_ + " has no " + name + ": not linked into the page";
    return nullptr;
}

}  // namespace engine
