/*
 * Loads SDL2_image at run time and hands out its functions as a table of pointers, bound on the
 * first imageApi call and shared by later ones.
 */
#include "engine/ImageLibrary.h"

#include "engine/SharedLibrary.h"

#ifndef QV_SDL2_IMAGE_LIBRARY
#define QV_SDL2_IMAGE_LIBRARY "libSDL2_image-2.0.so.0"
#endif

namespace engine {

const ImageApi* imageApi(std::string* error) {
    static std::string failure;
    static const ImageApi* const api = []() -> const ImageApi* {
        static ImageApi table;
        decltype(&IMG_Init) init = nullptr;
        static const SharedLibrary lib(QV_SDL2_IMAGE_LIBRARY, &failure);
        const bool ok = lib.loaded() && lib.bind("IMG_Init", init, &failure) &&
                        lib.bind("IMG_Load_RW", table.loadRw, &failure) &&
                        lib.bind("IMG_LoadSizedSVG_RW", table.loadSizedSvg, &failure) &&
                        lib.bind("IMG_SavePNG", table.savePng, &failure);
        if (!ok) return nullptr;
        // Asks for PNG support before any image is loaded or saved through the table; the table is
        // returned whatever this answers.
        init(IMG_INIT_PNG);
        return &table;
    }();
    if (!api && error) *error = failure;
    return api;
}

}  // namespace engine
