/*
 * Loads fontconfig at run time and hands out its functions together with one loaded configuration.
 * The first fontconfigApi call binds the functions, loads the configuration and stores the
 * resulting table or null in a static. Later calls share that result, and the configuration is
 * released during static destruction.
 */
#include "engine/FontconfigLibrary.h"

#include "engine/SharedLibrary.h"

#ifndef QV_FONTCONFIG_LIBRARY
#define QV_FONTCONFIG_LIBRARY "libfontconfig.so.1"
#endif

namespace engine {

const FontconfigApi* fontconfigApi(std::string* error) {
    static std::string failure;
    static const FontconfigApi* const api = []() -> const FontconfigApi* {
        static FontconfigApi table;
        // The configuration goes when the process ends, with what it points into.
        static struct Closer {
            // Stays null when binding stops before FcConfigDestroy, just as table.config stays
            // null when nothing was loaded, so the destructor checks both.
            decltype(&FcConfigDestroy) destroy = nullptr;
            ~Closer() {
                if (destroy && table.config) destroy(table.config);
            }
        } closer;
        decltype(&FcInitLoadConfigAndFonts) load = nullptr;
        static const SharedLibrary lib(QV_FONTCONFIG_LIBRARY, &failure);
        // The chain stops at the first name that does not bind, leaving the entries after it null;
        // a partly filled table is therefore never returned.
        const bool ok = lib.loaded() && lib.bind("FcInitLoadConfigAndFonts", load, &failure) &&
                        lib.bind("FcConfigDestroy", closer.destroy, &failure) &&
                        lib.bind("FcPatternCreate", table.patternCreate, &failure) &&
                        lib.bind("FcPatternDestroy", table.patternDestroy, &failure) &&
                        lib.bind("FcPatternAddCharSet", table.patternAddCharSet, &failure) &&
                        lib.bind("FcPatternAddBool", table.patternAddBool, &failure) &&
                        lib.bind("FcPatternGetString", table.patternGetString, &failure) &&
                        lib.bind("FcPatternGetCharSet", table.patternGetCharSet, &failure) &&
                        lib.bind("FcCharSetCreate", table.charSetCreate, &failure) &&
                        lib.bind("FcCharSetDestroy", table.charSetDestroy, &failure) &&
                        lib.bind("FcCharSetAddChar", table.charSetAddChar, &failure) &&
                        lib.bind("FcCharSetHasChar", table.charSetHasChar, &failure) &&
                        lib.bind("FcConfigSubstitute", table.configSubstitute, &failure) &&
                        lib.bind("FcDefaultSubstitute", table.defaultSubstitute, &failure) &&
                        lib.bind("FcFontMatch", table.fontMatch, &failure);
        if (!ok) return nullptr;
        // Needs the bound load function, so it follows the check. The closer owns this
        // configuration: callers pass it to fontconfig but must not destroy it.
        table.config = load();
        if (!table.config) {
            failure = "fontconfig found no configuration";
            return nullptr;
        }
        return &table;
    }();
    if (!api && error) *error = failure;
    return api;
}

}  // namespace engine
