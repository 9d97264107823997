/*
 * Loads SDL2_ttf at run time and hands out its functions as a table of pointers. The first fontApi
 * call opens the library, binds the functions and starts it; the outcome is held in a static, so
 * later calls return the same table or null without trying again.
 */
#include "engine/FontLibrary.h"

#include <SDL.h>

#include "engine/SharedLibrary.h"

#ifndef QV_SDL2_TTF_LIBRARY
#define QV_SDL2_TTF_LIBRARY "libSDL2_ttf-2.0.so.0"
#endif

namespace engine {

const FontApi* fontApi(std::string* error) {
    // Outlives the single run of the lambda, because each later failed call still copies the
    // reason from here.
    static std::string failure;
    static const FontApi* const api = []() -> const FontApi* {
        static FontApi table;
        decltype(&TTF_Init) init = nullptr;
        static const SharedLibrary lib(QV_SDL2_TTF_LIBRARY, &failure);
        const bool ok =
            lib.loaded() && lib.bind("TTF_Init", init, &failure) &&
            lib.bind("TTF_OpenFontRW", table.openFontRw, &failure) &&
            lib.bind("TTF_CloseFont", table.closeFont, &failure) &&
            lib.bind("TTF_SetFontStyle", table.setFontStyle, &failure) &&
            lib.bind("TTF_SetFontWrappedAlign", table.setFontWrappedAlign, &failure) &&
            lib.bind("TTF_RenderUTF8_Blended_Wrapped", table.renderUtf8BlendedWrapped, &failure) &&
            lib.bind("TTF_RenderUTF8_Blended", table.renderUtf8Blended, &failure) &&
            lib.bind("TTF_GlyphIsProvided32", table.glyphIsProvided32, &failure) &&
            lib.bind("TTF_SizeUTF8", table.sizeUtf8, &failure) &&
            lib.bind("TTF_FontHeight", table.fontHeight, &failure) &&
            lib.bind("TTF_FontLineSkip", table.fontLineSkip, &failure);
        if (!ok) return nullptr;
        // TTF_Init answers 0 on success and must come before fonts are opened, so the table is
        // returned only once it has succeeded.
        if (init() != 0) {
            failure = std::string("SDL_ttf did not start: ") + SDL_GetError();
            return nullptr;
        }
        return &table;
    }();
    if (!api && error) *error = failure;
    return api;
}

}  // namespace engine
