/*
 * Asks fontconfig for a font file that holds a given character and remembers the answer for each
 * character. The first lookup also probes for the library; if that fails, the reason is logged
 * once and later calls return an empty name without trying again.
 */
#include "engine/FontFallback.h"

#include "engine/FontconfigLibrary.h"
#include "engine/Log.h"

namespace engine {

const std::string& FontFallback::fileFor(char32_t character) {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (auto it = files_.find(character); it != files_.end()) return it->second;
    if (!tried_) {
        tried_ = true;
        std::string why;
        missing_ = fontconfigApi(&why) == nullptr;
        if (missing_) log_.write("Renderer: no font fallback (" + why + ")");
    }
    if (missing_) return none;
    const FontconfigApi& fc = *fontconfigApi(nullptr);
    std::string file;
    FcPattern* wanted = fc.patternCreate();
    FcCharSet* chars = fc.charSetCreate();
    if (wanted && chars && fc.charSetAddChar(chars, character) &&
        fc.patternAddCharSet(wanted, FC_CHARSET, chars)) {
        fc.patternAddBool(wanted, FC_SCALABLE, FcTrue);
        // Both substitutions must complete the pattern before fontMatch can rank fonts against it.
        fc.configSubstitute(fc.config, wanted, FcMatchPattern);
        fc.defaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = fc.fontMatch(fc.config, wanted, &result)) {
            // The best match may still lack the character; then there is no fallback.
            FcCharSet* has = nullptr;
            // Points into match, so the text is copied to file before match is destroyed.
            FcChar8* path = nullptr;
            if (fc.patternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                fc.charSetHasChar(has, character) &&
                fc.patternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            fc.patternDestroy(match);
        }
    }
    if (chars) fc.charSetDestroy(chars);
    if (wanted) fc.patternDestroy(wanted);
    // An empty result is stored too, which spares a character without a font a second search.
    return files_.emplace(character, std::move(file)).first->second;
}

}  // namespace engine
