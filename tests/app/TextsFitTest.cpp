// Every text box of every scene, its panels shown too, in English and Vietnamese on the smallest
// and the largest phone screen the game is laid out for: the words fit their box.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/OffscreenTarget.h"
#include "engine/Renderer.h"
#include "engine/UiWidgets.h"
#include "tests/support/GameEngine.h"

namespace {

using testing_support::GameEngine;

const std::vector<std::string> kScenes = {"Loading", "Home",    "GameMode", "Map",
                                          "Main",    "Main4",   "Menu",     "Battle",
                                          "Battle2", "Contact", "Sandbox"};

struct Screen {
    int w, h;
};

std::string overflowsOf(const std::string& language, Screen screen, const std::string& scene) {
    GameEngine::Options options;
    options.language = language;
    GameEngine game(options);
    game.engine->input().setScreenSize(
        {static_cast<float>(screen.w), static_cast<float>(screen.h)});
    if (!game.load(scene).empty()) return scene + " did not load";
    game.frames(3);
    // Every panel up at once: each box is checked on its own, so one over another is no matter.
    for (const auto& o : game.engine->objects())
        if (!o->activeSelf() && o->get<engine::UiRect>()) o->setActive(true);
    game.frames(2);
    engine::OffscreenTarget target(screen.w, screen.h);
    engine::Renderer renderer(*game.engine, target.renderer());
    renderer.draw(true);
    std::ostringstream out;
    for (const auto& f : renderer.overflows())
        out << "  " << scene << " " << f.object << " \"" << f.text << "\": " << f.textW << "x"
            << f.textH << " in " << f.boxW << "x" << f.boxH << "\n";
    return out.str();
}

TEST(TextsFit, EveryTextFitsItsBoxInEveryLanguageOnSmallAndLargeScreens) {
    std::string all;
    for (const std::string language : {"en", "vi"})
        for (const Screen screen : {Screen{360, 640}, Screen{1080, 1920}})
            for (const std::string& scene : kScenes) {
                const std::string found = overflowsOf(language, screen, scene);
                if (!found.empty())
                    all += language + " " + std::to_string(screen.w) + "x" +
                           std::to_string(screen.h) + ":\n" + found;
            }
    EXPECT_EQ(all, "") << "texts that do not fit their box:\n" << all;
}

}  // namespace
