/*
 * Drives a paging view with made-up swipes and checks where the pages come to rest, which page
 * counts as in view and how the dots look. pagingScene writes a small scene as JSON, open loads it
 * and runs a frame, and the tests then push input and step frames by hand. The view scrolls by
 * moving the pages' common parent, so parentX is the scroll offset. The page in view is a static
 * of PagedView, so it outlives a view and has to start anew with the next.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "puzzle/PagedView.h"
#include "tests/support/GameEngine.h"

namespace {

using puzzle::PagedView;
using testing_support::GameEngine;

// A paging view of `pages` pages 10 units apart, dots `spacing` apart, a swipe turning the page
// beyond 1 world unit. The camera shows 100 screen pixels per unit, x = 0 at pixel 540.
std::string pagingScene(int pages, float spacing) {
    std::string list, children;
    for (int i = 1; i <= pages; ++i) {
        const std::string name = "\"Page" + std::to_string(i) + "\"";
        list += (i > 1 ? "," : "") + name;
        // No page belongs at x = 5 in the finished row (0, 10, 20), so the layout has to move them
        // all, while y = 2 must be left alone.
        children +=
            std::string(i > 1 ? "," : "") + "{\"name\": " + name + ", \"position\": [5, 2]}";
    }
    return R"({"templates": {"Dot": {"name": "Dot", "position": [0, -20],
                 "components": [{"type": "SpriteRenderer", "sprite": "dot"}]}},
      "objects": [
       {"name": "Main Camera", "components": [{"type": "Camera", "size": 9.6, "plane": "xy"}]},
       {"name": "Pages", "children": [)" +
           children + R"(]},
       {"name": "Dots"},
       {"name": "View", "components": [{"type": "ScrollViewScript", "objects": [)" +
           list + R"(],
          "objectsParent": "Pages", "positionIndicatorsParent": "Dots",
          "minDistanceToScroll": 1, "distanceBetweenIndicators": )" +
           std::to_string(spacing) + R"(, "twoObjectsDistance": 10,
          "indicatorPrefabRef": "Dot", "blankSpriteRef": "dot",
          "SelectedSpriteRef": "dot_selected"}]}]})";
}

class PagingView : public ::testing::Test {
  protected:
    GameEngine game{GameEngine::Assets::Art};
    PagedView* view = nullptr;

    void open(int pages, float spacing = 1) {
        game.scene("Paging", pagingScene(pages, spacing));
        ASSERT_EQ(game.load("Paging"), "");
        // The view has laid out its pages and made its dots by the end of this frame.
        game.frames(1);
        view = game.engine->find("View")->get<PagedView>();
        ASSERT_NE(view, nullptr);
    }
    float parentX() const { return game.engine->find("Pages")->transform().position().x; }
    // Swipes, then lets the pages come to rest.
    void swipeBy(float pixels) {
        game.swipe(540, 900, 540 + pixels);
        // A glide over 7 units takes 41 frames, as counted in the glide test below, so 120 leave
        // room for longer ones.
        game.frames(120);
    }
    std::vector<std::string> dotLooks() const {
        std::vector<std::string> looks;
        for (engine::Object* dot : view->indicators)
            looks.push_back(dot->get<engine::SpriteRenderer>()->sprite.name);
        return looks;
    }
};

TEST_F(PagingView, LaysOutThePagesSideBySideAndStartsOnTheFirst) {
    open(3);
    EXPECT_EQ(PagedView::pageInView, 1);
    EXPECT_EQ(view->maxScreens, 3);
    // The parent's x that brings each page into view: page three sits at 20 inside the parent, so
    // the parent goes to -20.
    EXPECT_EQ(view->positions, (std::vector<float>{0, -10, -20}));
    for (int i = 1; i <= 3; ++i) {
        const auto p = game.engine->find("Page" + std::to_string(i))->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, 10.0f * static_cast<float>(i - 1));
        EXPECT_FLOAT_EQ(p.y, 2);  // the page keeps its height
    }
    EXPECT_EQ(dotLooks(), (std::vector<std::string>{"dot_selected", "dot", "dot"}));
}

// The first dot stands at minus the spacing times half the page count, rounded down: 3 pages start
// at -1 and 4 at -2, so an even row reaches one dot further to the left.
struct DotRow {
    int pages;
    float spacing;
    std::vector<float> xs;
};

class PageDots : public PagingView, public ::testing::WithParamInterface<DotRow> {};

TEST_P(PageDots, StandInARowAboveTheirTemplate) {
    open(GetParam().pages, GetParam().spacing);
    ASSERT_EQ(view->indicators.size(), GetParam().xs.size());
    for (std::size_t i = 0; i < view->indicators.size(); ++i) {
        const auto p = view->indicators[i]->transform().position();
        EXPECT_FLOAT_EQ(p.x, GetParam().xs[i]) << "dot " << i;
        EXPECT_NEAR(p.y, -20 + PagedView::kIndicatorRise, 1e-4);
        EXPECT_EQ(view->indicators[i]->parent(), game.engine->find("Dots"));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PageDots,
                         ::testing::Values(DotRow{3, 1, {-1, 0, 1}}, DotRow{4, 1, {-2, -1, 0, 1}},
                                           DotRow{1, 1, {0}}, DotRow{2, 0.5f, {-0.5f, 0}}));

struct PageSwipe {
    const char* what;
    int swipesLeftFirst;  // pages turned before the swipe under test
    float pixels;         // negative: the finger moves left (towards the next page)
    int page;
};

class Settling : public PagingView, public ::testing::WithParamInterface<PageSwipe> {};

// The scene asks for more than 1 unit, which is 100 pixels: -98 (0.98 units) falls back and -102
// (1.02) turns. The page stays within 1 to 3, so a swipe past either end comes back to the same
// page.
TEST_P(Settling, TurnsThePageOnlyIfLongEnough) {
    open(3);
    for (int i = 0; i < GetParam().swipesLeftFirst; ++i)
        swipeBy(-300);
    swipeBy(GetParam().pixels);
    const int page = GetParam().page;
    EXPECT_EQ(PagedView::pageInView, page);
    EXPECT_FLOAT_EQ(parentX(), -10.0f * static_cast<float>(page - 1));
    EXPECT_FALSE(view->performLerp);
    std::vector<std::string> looks(3, "dot");
    looks[static_cast<std::size_t>(page - 1)] = "dot_selected";
    EXPECT_EQ(dotLooks(), looks);
}

INSTANTIATE_TEST_SUITE_P(Swipes, Settling,
                         ::testing::Values(PageSwipe{"left turns to page two", 0, -300, 2},
                                           PageSwipe{"short left snaps back", 0, -80, 1},
                                           PageSwipe{"short right snaps back", 1, 80, 2},
                                           PageSwipe{"right turns back", 1, 300, 1},
                                           PageSwipe{"right on page one stays", 0, 300, 1},
                                           PageSwipe{"left on page three stays", 2, -300, 3},
                                           PageSwipe{"a bit short snaps back", 0, -98, 1},
                                           PageSwipe{"a bit beyond turns", 0, -102, 2}),
                         [](const ::testing::TestParamInfo<PageSwipe>& swipe) {
                             // Test names may hold only letters, digits and underscores, so "short
                             // left snaps back" becomes short_left_snaps_back.
                             std::string name = swipe.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(PagingView, PagesFollowTheFingerWhileItIsHeld) {
    open(3);
    engine::Input& in = game.engine->input();
    in.pushPointerDown({540, 900});
    // The touch goes along with the pointer because the drag follows touches; the mouse test below
    // sends the pointer alone and the pages stay put.
    in.pushTouch(0, engine::TouchPhase::Began, {540, 900});
    game.frames(1);
    in.pushPointerMove({390, 950});
    in.pushTouch(0, engine::TouchPhase::Moved, {390, 950});
    game.frames(1);
    // From 540 to 390 is 150 pixels, or 1.5 units to the left; the 50 pixels in y must not move
    // the pages.
    EXPECT_NEAR(parentX(), -1.5f, 1e-4);
    EXPECT_FLOAT_EQ(game.engine->find("Pages")->transform().position().y, 0);
    game.frames(3);  // held still
    EXPECT_NEAR(parentX(), -1.5f, 1e-4);
    EXPECT_TRUE(view->moving);
}

TEST_F(PagingView, AMouseDoesNotDragButItsReleaseTurnsThePage) {
    open(3);
    engine::Input& in = game.engine->input();
    in.pushPointerDown({540, 900});
    game.frames(1);
    in.pushPointerMove({240, 900});
    game.frames(1);
    EXPECT_FLOAT_EQ(parentX(), 0);
    // The release is measured from the press, not from the pages: 240 - 540 is -300 pixels, 3
    // units to the left, which is enough to turn to page two.
    in.pushPointerUp({240, 900});
    game.frames(1);
    EXPECT_EQ(PagedView::pageInView, 2);
    game.frames(120);
    EXPECT_FLOAT_EQ(parentX(), -10);
}

TEST_F(PagingView, GlidesATenthOfTheWayEachFrameAndLandsExactly) {
    open(3);
    game.swipe(540, 900, 240, 3);  // the finger leaves the pages at x = -3
    ASSERT_TRUE(view->performLerp);
    // The release frame glides once already.
    float expected = -3 + (-10 - -3) * 0.1f;
    EXPECT_NEAR(parentX(), expected, 1e-4);
    int frames = 1;
    while (view->performLerp && frames < 200) {
        game.frames(1);
        ++frames;
        // The last frame puts the pages on -10 outright instead of going another tenth of the way,
        // so the running value no longer fits it.
        if (!view->performLerp) break;
        // A tenth of what is left, not of the whole way: -3.7 goes to -4.33, then to -4.897.
        expected += (-10 - expected) * 0.1f;
        ASSERT_NEAR(parentX(), expected, 1e-3) << "frame " << frames;
    }
    EXPECT_FALSE(view->performLerp);
    EXPECT_FLOAT_EQ(parentX(), -10);
    // 0.9^n * 7 < 0.1 first holds after 41 steps.
    EXPECT_EQ(frames, 41);
}

// Where the glide is a fifth of a second after the release, on screens of 30, 60 and 120 Hz:
// the same place on all three.
TEST_F(PagingView, GlidesAtTheSameSpeedWhateverTheRefreshRate) {
    // A fixed tenth per frame would fail here: the 30 Hz screen draws 6 frames in that time and
    // the 120 Hz one 24, so the step has to follow the frame's length.
    std::vector<float> at;
    for (int hz : {30, 60, 120}) {
        SCOPED_TRACE(hz);
        open(3);
        game.engine->find("Pages")->transform().setPosition({0, 0, 0});
        game.swipe(540, 900, 240, 3);
        ASSERT_TRUE(view->performLerp);
        // The release frame was a sixtieth; a fifth of a second of the screen's own frames follows.
        for (int f = 0; f < hz / 5; ++f)
            game.engine->frame(1.0f / static_cast<float>(hz));
        at.push_back(parentX());
    }
    EXPECT_NEAR(at[0], at[1], 0.02f);
    EXPECT_NEAR(at[2], at[1], 0.02f);
    // Had the glide landed, all three would stand at -10 and agree whatever their speed; at 60 Hz
    // about 1.8 units are still left.
    EXPECT_GT(at[1], -10.0f + 0.5f) << "still gliding";
}

TEST_F(PagingView, EveryViewStartsOnItsFirstPage) {
    PagedView::pageInView = 3;
    open(4);
    EXPECT_EQ(PagedView::pageInView, 1);
}

}  // namespace
