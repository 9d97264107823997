// Every scene in Vietnamese: no label or text the code sets is left in English where the
// catalogue has its Vietnamese, and every catalogue's glyph is in the game's font.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/AssetFile.h"
#include "engine/FontLibrary.h"
#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/PoFile.h"
#include "engine/Settings.h"
#include "engine/UiWidgets.h"
#include "tests/support/GameEngine.h"

namespace {

using testing_support::GameEngine;

// Scenes whose names begin with Main may hold no text at all, so the test below does not ask them
// for any.
const std::vector<std::string> kWordScenes = {"Loading", "HomeScene", "Home",    "GameMode", "Map",
                                              "Main",    "Main2",     "Main3",   "Main4",    "Menu",
                                              "Battle",  "Battle2",   "Contact", "Sandbox"};

// Reports trouble with EXPECT, since gtest's ASSERT can only be used where the function returns
// void. An unreadable file is parsed as an empty text, and a failed parse gives back an empty
// catalogue, so the caller goes on without touching an empty result.
engine::PoCatalogue catalogue(const std::string& code) {
    const std::string path = std::string(QV_ASSET_DIR) + "/locale/" + code + ".po";
    std::string error;
    const auto text = engine::readAsset(path);
    EXPECT_TRUE(text) << path;
    auto cat = engine::PoCatalogue::parse(text ? *text : "", path, &error);
    EXPECT_TRUE(cat) << error;
    return cat ? *cat : engine::PoCatalogue();
}

TEST(WordsOnScreen, EveryTextOfEverySceneIsInVietnamese) {
    const engine::PoCatalogue vi = catalogue("vi");
    // The English phrases whose Vietnamese differs: none of them may show in Vietnamese.
    std::set<std::string> english;
    // The set holds bare msgids, so an entry with a context is left out: its context would be
    // lost. The header (empty msgid), plurals, untranslated entries and words that are the same in
    // both languages are left out too.
    for (const auto& e : vi.entries())
        if (!e.msgid.empty() && e.msgidPlural.empty() && !e.msgstr.empty() &&
            e.msgstr[0] != e.msgid && e.context.empty())
            english.insert(e.msgid);
    // With a small or empty set the checks below would pass whatever the scenes show.
    ASSERT_GT(english.size(), 150u);
    for (const std::string& scene : kWordScenes) {
        GameEngine::Options options;
        options.language = "vi";
        GameEngine game(options);
        ASSERT_EQ(game.load(scene), "") << scene;
        game.frames(3);
        EXPECT_EQ(engine::currentLanguage(), "vi");
        int texts = 0;
        for (const auto& o : game.engine->objects()) {
            const auto* t = o->get<engine::Text>();
            // There is no check that the object is active, so texts on hidden panels are looked at
            // as well.
            if (!t || t->text.empty()) continue;
            ++texts;
            EXPECT_EQ(english.count(t->text), 0u)
                << scene << ": " << o->name() << " shows \"" << t->text << "\" in English";
        }
        // rfind with position 0 is a test for the prefix. Elsewhere a scene without a single text
        // would mean that the loop above had checked nothing.
        if (scene.rfind("Main", 0) != 0) {
            EXPECT_GT(texts, 0) << scene;
        }
    }
}

TEST(WordsOnScreen, BothCataloguesAreCompleteWithTheSameFormats) {
    const engine::PoCatalogue en = catalogue("en");
    const engine::PoCatalogue vi = catalogue("vi");
    // The loop goes from English to Vietnamese only, so an entry found just in the Vietnamese
    // shows up here, as a difference in size.
    EXPECT_EQ(en.size(), vi.size());
    for (const auto& e : en.entries()) {
        if (e.msgid.empty()) continue;
        // A plural entry is looked up in the form for a count of 2, and its formats are then
        // compared with those of the singular msgid.
        const std::string* shown = e.msgidPlural.empty() ? vi.find(e.context, e.msgid)
                                                         : vi.findPlural(e.context, e.msgid, 2);
        ASSERT_NE(shown, nullptr) << "no Vietnamese for \"" << e.msgid << "\"";
        // Each %d and %s of the English is in the Vietnamese (msgfmt --check in CI says more).
        auto count = [](const std::string& s, const char* spec) {
            int n = 0;
            // For "%d/%d" the search stops at 0 and at 3, which gives 2.
            for (std::size_t at = s.find(spec); at != std::string::npos; at = s.find(spec, at + 1))
                ++n;
            return n;
        };
        for (const char* spec : {"%d", "%s"})
            EXPECT_EQ(count(e.msgid, spec), count(*shown, spec)) << e.msgid << " / " << *shown;
    }
}

// The catalogue's texts are valid UTF-8 (its reader refuses any other).
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length, and the mask 0x7F >> n keeps its payload bits. For the
        // bytes C3 A9, n is 2, C3 & 1F is 3, and (3 << 6) | 29 (hex) gives 233, the code of é.
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        // The test against the size keeps the read inside the string if a sequence is cut short at
        // its end.
        for (int k = 1; k < n && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

TEST(WordsOnScreen, TheFontHasEveryGlyphOfEveryTranslation) {
    std::string error;
    const engine::FontApi* ttf = engine::fontApi(&error);
    ASSERT_NE(ttf, nullptr) << error;
    GameEngine game;
    const std::string font = game.engine->settings().getString("font");
    SDL_RWops* rw = engine::openAsset(font);
    ASSERT_NE(rw, nullptr) << font;
    // The 1 hands rw over to the font library, which closes it, so only the font is closed below.
    TTF_Font* f = ttf->openFontRw(rw, 1, 32);
    ASSERT_NE(f, nullptr) << font;
    std::set<char32_t> lacking;
    std::size_t checked = 0;
    for (const char* code : {"en", "vi"}) {
        const engine::PoCatalogue cat = catalogue(code);
        for (const auto& e : cat.entries()) {
            if (e.msgid.empty()) continue;
            for (const std::string& text : e.msgstr) {
                for (const char32_t c : codePoints(text)) {
                    // A line break is layout and needs no glyph.
                    if (c == '\n') continue;
                    ++checked;
                    if (!ttf->glyphIsProvided32(f, c)) lacking.insert(c);
                }
            }
        }
    }
    ttf->closeFont(f);
    // Guards against a pass with empty catalogues, where nothing could be lacking.
    EXPECT_GT(checked, 5000u);
    std::string shown;
    for (char32_t c : lacking)
        shown += " U+" + std::to_string(static_cast<unsigned>(c));
    EXPECT_TRUE(lacking.empty()) << font << " lacks" << shown;
}

}  // namespace
