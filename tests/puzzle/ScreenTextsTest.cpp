#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "puzzle/PagedView.h"
#include "shell/WorldButtons.h"
#include "tests/support/ShippedGame.h"

namespace {

using Game = testing_support::ShippedGame;

// The x of the world icons shown under the worlds' pages.
std::vector<float> shownIcons(Game& g) {
    std::vector<float> xs;
    for (const char* name : {"World_1", "World_2", "World_3", "World_4"}) {
        engine::Object* icon = g.e.findAny(name);
        if (icon->get<engine::SpriteRenderer>()->enabled())
            xs.push_back(icon->transform().position().x);
    }
    return xs;
}

// Once the icon of the world in view steps aside, the others close up round the middle.
TEST(ScreenTexts, WorldIconsStayCentred) {
    Game g;
    g.load("GameMode");
    for (int page = 2; page <= 4; ++page) {
        SCOPED_TRACE(page);
        g.swipe(800, 1100, 300);
        g.frames(60);
        ASSERT_EQ(puzzle::PagedView::pageInView, page);
        const std::vector<float> xs = shownIcons(g);
        ASSERT_EQ(xs.size(), 3u);
        EXPECT_NEAR(xs[0] + xs[2], 0.0f, 1e-4) << "the row is off-centre";
        EXPECT_NEAR(xs[1], 0.0f, 1e-4);
        EXPECT_NEAR(xs[1] - xs[0], xs[2] - xs[1], 1e-4);
    }
}

// The level map says whose levels it shows.
TEST(ScreenTexts, TheMapNamesItsWorld) {
    Game g;
    g.load("GameMode");
    for (const auto& [handler, title] : {std::pair{"Move_To_Scene._VLX_SceneLevel3", "WORLD 3"},
                                         std::pair{"Move_To_Scene._VLX_SceneLevel", "WORLD 1"}}) {
        ASSERT_TRUE(g.e.callHandler(handler));
        g.frames(2);
        ASSERT_EQ(g.e.sceneName(), "Map");
        EXPECT_EQ(g.text("MapTitle"), title);
        g.load("GameMode");
    }
}

}  // namespace
