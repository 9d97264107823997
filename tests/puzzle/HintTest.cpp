#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PuzzleFixture.h"
#include "engine/Assets.h"
#include "puzzle/PuzzleHint.h"
#include "puzzle/PuzzleWorld.h"
#include "shell/PlayButton.h"
#include "tests/support/ShippedGame.h"

namespace {

using puzzle::PuzzleHint;
using puzzle::PuzzleLevelManager;
using puzzle_test::PuzzleWorldTest;
using Game = testing_support::ShippedGame;

PuzzleHint* hintOf(engine::Engine& e) {
    engine::Object* o = e.findAny("Hint");
    return o ? o->get<PuzzleHint>() : nullptr;
}

// Frames until the hint's search has its answer for where the ball rests.
void settle(Game& g) {
    for (int f = 0; f < 600 && !hintOf(g.e)->plan(); ++f)
        g.frames(1);
}

// A one-way door: taken before the block below the start is painted, it leaves that block
// out of reach for good.
const char* const kOneWay = "#########\n#S..I#O.#\n#.#######\n###\n";

// The banner comes right after the fatal swipe, and not before it.
TEST_F(PuzzleWorldTest, DeadEndBannerFollowsTheFatalSwipe) {
    writeLevel(1, kOneWay);
    start(1);
    t.frames(2);
    EXPECT_FALSE(shown("DeadEnd"));
    swipe('R', 30);
    ASSERT_EQ(cell(), std::make_pair(2, 8));
    EXPECT_TRUE(shown("DeadEnd"));
    // The rules go on: no loss until the timer says so.
    EXPECT_EQ(puzzle::PuzzleBall::lost, 0);
}

TEST_F(PuzzleWorldTest, NoBannerWhileAWayRemains) {
    writeLevel(1, kOneWay);
    start(1);
    swipe('D', 30);
    swipe('U', 30);
    EXPECT_FALSE(shown("DeadEnd"));
    swipe('R', 30);
    EXPECT_TRUE(shown("WinPanel"));
    EXPECT_FALSE(shown("DeadEnd"));
}

// Too little time left for the quickest way is a dead end too.
TEST_F(PuzzleWorldTest, DeadEndWhenTheTimeLeftIsTooShort) {
    writeLevel(1, "##########\n#S.......#\n#.########\n#........#\n##########\n");
    start(1);
    swipe('R', 20);
    EXPECT_FALSE(shown("DeadEnd"));
    PuzzleLevelManager::TimeLeft = 0.1f;
    t.frames(1);
    EXPECT_TRUE(shown("DeadEnd"));
}

// The only way to finish stops the ball on a door: the teleport from A puts it on B against
// the wall, and only from there does a swipe down paint the last block.
const char* const kDoorStop = "#######\n#S.A#B#\n#####.#\n#######\n";
// The only way to finish sets the doors working again without moving the ball: through I to
// the magnet M the doors are off, every roll from M ends on spikes, and a swipe into the wall
// beside M (a contact) turns them on, so that A sends the ball up through B to the last block.
const char* const kWallBesideAMagnet =
    "#########\n#####S.I#\n###X#####\n###A##.##\n#XOM##B##\n#########\n";

// Neither board is a dead end at any point of its way, and the hints lead through it.
TEST_F(PuzzleWorldTest, NoFalseDeadEndWhereTheWayStopsOnADoor) {
    writeLevel(1, kDoorStop);
    start(1);
    t.frames(2);
    EXPECT_FALSE(shown("DeadEnd"));
    ASSERT_TRUE(engine().callHandler("PuzzleHint.ShowHint"));
    t.frames(1);
    EXPECT_EQ(hintOf(engine())->shownHint(), 'R');
    swipe('R', 30);
    ASSERT_EQ(cell(), std::make_pair(2, 6)) << "at rest on B";
    EXPECT_EQ(ball()->doorTaken, 0);
    EXPECT_FALSE(shown("DeadEnd"));
    swipe('D', 30);
    EXPECT_TRUE(shown("WinPanel"));
}

TEST_F(PuzzleWorldTest, NoFalseDeadEndWhereTheWayTakesASwipeIntoTheWallByAMagnet) {
    writeLevel(1, kWallBesideAMagnet);
    start(1);
    swipe('R', 30);
    ASSERT_EQ(cell(), std::make_pair(5, 4)) << "held on the magnet";
    EXPECT_NE(ball()->doorTaken, 0) << "the doors are off after I";
    t.frames(130);  // the hold ends
    ASSERT_EQ(ball()->magnetHolding, 0);
    EXPECT_FALSE(shown("DeadEnd"));
    PuzzleHint* hint = hintOf(engine());
    ASSERT_NE(hint->plan(), nullptr);
    ASSERT_TRUE(hint->plan()->found);
    const char into = hint->plan()->moves.front();
    EXPECT_TRUE(into == 'R' || into == 'D') << hint->plan()->moves;
    swipe(into, 30);
    EXPECT_EQ(cell(), std::make_pair(5, 4)) << "the ball did not move";
    EXPECT_EQ(ball()->doorTaken, 0) << "the wall set the doors working";
    EXPECT_EQ(puzzle::PuzzleBall::lost, 0);
    EXPECT_FALSE(shown("DeadEnd"));
    swipe('U', 30);
    EXPECT_TRUE(shown("WinPanel"));
}

// A hint press under a panel, or paused, does nothing and keeps the hint.
TEST_F(PuzzleWorldTest, HintUnderAPanelDoesNothing) {
    writeLevel(1, kOneWay);
    start(1);
    t.frames(2);
    PuzzleHint* hint = hintOf(engine());
    ASSERT_NE(hint, nullptr);
    engine().findAny("WinPanel")->setActive(true);
    ASSERT_TRUE(engine().callHandler("PuzzleHint.ShowHint"));
    t.frames(2);
    EXPECT_EQ(hint->shownHint(), 0);
    EXPECT_EQ(hint->hintsLeft(), 1);
    engine().findAny("WinPanel")->setActive(false);
    engine().time().setTimeScale(0);
    engine().callHandler("PuzzleHint.ShowHint");
    t.frames(2);
    EXPECT_EQ(hint->shownHint(), 0);
    engine().time().setTimeScale(1);
    engine().callHandler("PuzzleHint.ShowHint");
    t.frames(1);
    EXPECT_EQ(hint->shownHint(), 'D');
    EXPECT_TRUE(shown("Arrow"));
    EXPECT_EQ(hint->hintsLeft(), 0);
    // One a level attempt: a second press shows nothing new.
    swipe('D', 30);
    EXPECT_FALSE(shown("Arrow"));
    engine().callHandler("PuzzleHint.ShowHint");
    t.frames(2);
    EXPECT_EQ(hint->shownHint(), 0);
}

// The hint's swipe, played in the real game, leaves a level that can still be won: the rest
// of the quickest way from there wins it.
class HintedLevel : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(HintedLevel, PlayedLeavesTheLevelWinnable) {
    const auto [world, level] = GetParam();
    Game g;
    shell::PlayButton::startedFromMap = 1;
    PuzzleLevelManager::playingLevel = level;
    g.load(world);
    PuzzleHint* hint = hintOf(g.e);
    ASSERT_NE(hint, nullptr);
    settle(g);
    g.press("HintButton");
    const char move = hint->shownHint();
    ASSERT_NE(move, 0) << "no hint shown";
    EXPECT_EQ(g.text("HintCount"), "0");
    g.play(std::string(1, move));
    settle(g);
    ASSERT_NE(hint->plan(), nullptr);
    ASSERT_TRUE(hint->plan()->found) << "the hint led into a dead end";
    EXPECT_FALSE(g.shown("DeadEndBanner"));
    const std::string rest = hint->plan()->moves;
    g.play(rest);
    EXPECT_TRUE(g.shown("WinPanel"));
    EXPECT_EQ(PuzzleLevelManager::playingLevel, level + 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HintedLevel,
                         ::testing::Values(std::pair{"Main", 3}, std::pair{"Main", 50},
                                           std::pair{"Main2", 12}, std::pair{"Main2", 66},
                                           std::pair{"Main3", 9}, std::pair{"Main3", 41},
                                           std::pair{"Main4", 7}, std::pair{"Main4", 73}),
                         [](const auto& level) {
                             return std::string(level.param.first) + "_" +
                                    std::to_string(level.param.second);
                         });

// Played by its own solution, a shipped level never shows the dead-end banner.
TEST(DeadEndBanner, NeverOnTheShippedSolutions) {
    for (const char* world : {"Main", "Main2", "Main3", "Main4"})
        for (int level : {2, 30, 60, 80}) {
            SCOPED_TRACE(std::string(world) + " " + std::to_string(level));
            Game g;
            shell::PlayButton::startedFromMap = 1;
            PuzzleLevelManager::playingLevel = level;
            g.load(world);
            for (char m : Game::solution(world, level)) {
                g.play(std::string(1, m));
                settle(g);
                ASSERT_FALSE(g.shown("DeadEndBanner")) << "after " << m;
            }
            EXPECT_TRUE(g.shown("WinPanel"));
        }
}

// WCAG relative luminance of a colour.
double luminance(engine::Color c) {
    auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// In every world, painted blocks differ from unpainted ones by a mark, and their colours by a
// contrast ratio of at least 3:1.
TEST(ColourBlindBoards, PaintedBlocksCarryAMarkAndContrast) {
    for (const char* world : {"Main", "Main2", "Main3", "Main4"}) {
        SCOPED_TRACE(world);
        Game g;
        g.load(world);
        auto* w = g.e.findAny("World")->get<puzzle::PuzzleWorld>();
        ASSERT_NE(w, nullptr);
        const engine::Material* unpainted = g.e.assets().material(w->ground.name);
        const engine::Material* painted = g.e.assets().material(w->ball->Ball.name);
        ASSERT_TRUE(unpainted && painted);
        EXPECT_NE(painted->sprite, unpainted->sprite) << "told apart by colour alone";
        const double a = luminance(painted->color), b = luminance(unpainted->color);
        const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
        EXPECT_GE(ratio, 3.0);
    }
}

}  // namespace
