/*
 * Loads SDL2_mixer at run time and hands out its functions as a table of pointers. The first
 * mixerApi call opens the library and binds them, and later calls share the stored table or null.
 * Nothing is started here: init, openAudio and their closing counterparts are in the table for the
 * caller to use.
 */
#include "engine/MixerLibrary.h"

#include "engine/SharedLibrary.h"

#ifndef QV_SDL2_MIXER_LIBRARY
#define QV_SDL2_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace engine {

const MixerApi* mixerApi(std::string* error) {
    // Kept for the whole process, since the lambda runs once but a later failed call still needs
    // the reason.
    static std::string failure;
    static const MixerApi* const api = []() -> const MixerApi* {
        static MixerApi table;
        static const SharedLibrary lib(QV_SDL2_MIXER_LIBRARY, &failure);
        const bool ok = lib.loaded() && lib.bind("Mix_Init", table.init, &failure) &&
                        lib.bind("Mix_Quit", table.quit, &failure) &&
                        lib.bind("Mix_OpenAudio", table.openAudio, &failure) &&
                        lib.bind("Mix_CloseAudio", table.closeAudio, &failure) &&
                        lib.bind("Mix_AllocateChannels", table.allocateChannels, &failure) &&
                        lib.bind("Mix_LoadWAV_RW", table.loadWavRw, &failure) &&
                        lib.bind("Mix_FreeChunk", table.freeChunk, &failure) &&
                        lib.bind("Mix_PlayChannel", table.playChannel, &failure) &&
                        lib.bind("Mix_Playing", table.playing, &failure) &&
                        lib.bind("Mix_HaltChannel", table.haltChannel, &failure) &&
                        lib.bind("Mix_Volume", table.volume, &failure) &&
                        lib.bind("Mix_Pause", table.pause, &failure) &&
                        lib.bind("Mix_Resume", table.resume, &failure);
        // One missing function refuses the whole table, so a caller with a non-null table need not
        // check single entries.
        return ok ? &table : nullptr;
    }();
    if (!api && error) *error = failure;
    return api;
}

}  // namespace engine
