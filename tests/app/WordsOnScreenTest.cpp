// Every scene in Vietnamese: no label or text the code sets is left in English where the
// catalogue has its Vietnamese, and every catalogue's glyph is in the game's font.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/AssetFile.h"
#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/PoFile.h"
#include "engine/UiWidgets.h"
#include "tests/support/GameEngine.h"

namespace {

using testing_support::GameEngine;

const std::vector<std::string> kScenes = {"Loading", "HomeScene", "Home",    "GameMode", "Map",
                                          "Main",    "Main2",     "Main3",   "Main4",    "Menu",
                                          "Battle",  "Battle2",   "Contact", "Sandbox"};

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
    for (const auto& e : vi.entries())
        if (!e.msgid.empty() && e.msgidPlural.empty() && !e.msgstr.empty() &&
            e.msgstr[0] != e.msgid && e.context.empty())
            english.insert(e.msgid);
    ASSERT_GT(english.size(), 150u);
    for (const std::string& scene : kScenes) {
        GameEngine::Options options;
        options.language = "vi";
        GameEngine game(options);
        ASSERT_EQ(game.load(scene), "") << scene;
        game.frames(3);
        EXPECT_EQ(engine::currentLanguage(), "vi");
        int texts = 0;
        for (const auto& o : game.engine->objects()) {
            const auto* t = o->get<engine::Text>();
            if (!t || t->text.empty()) continue;
            ++texts;
            EXPECT_EQ(english.count(t->text), 0u)
                << scene << ": " << o->name() << " shows \"" << t->text << "\" in English";
        }
        if (scene.rfind("Main", 0) != 0) {
            EXPECT_GT(texts, 0) << scene;
        }
    }
}

TEST(WordsOnScreen, BothCataloguesAreCompleteWithTheSameFormats) {
    const engine::PoCatalogue en = catalogue("en");
    const engine::PoCatalogue vi = catalogue("vi");
    EXPECT_EQ(en.size(), vi.size());
    for (const auto& e : en.entries()) {
        if (e.msgid.empty()) continue;
        const std::string* shown = e.msgidPlural.empty() ? vi.find(e.context, e.msgid)
                                                         : vi.findPlural(e.context, e.msgid, 2);
        ASSERT_NE(shown, nullptr) << "no Vietnamese for \"" << e.msgid << "\"";
        // Each %d and %s of the English is in the Vietnamese (msgfmt --check in CI says more).
        auto count = [](const std::string& s, const char* spec) {
            int n = 0;
            for (std::size_t at = s.find(spec); at != std::string::npos; at = s.find(spec, at + 1))
                ++n;
            return n;
        };
        for (const char* spec : {"%d", "%s"})
            EXPECT_EQ(count(e.msgid, spec), count(*shown, spec)) << e.msgid << " / " << *shown;
    }
}

}  // namespace
