#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BrickMonster.h"
#include "battle/CoordinateText.h"
#include "battle/DragSkill.h"
#include "battle/GameScore.h"
#include "battle/MainGun.h"
#include "engine/Camera.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "tests/support/BattleGame.h"

namespace {

using battle::BattleManager;
using battle::SkillIcon;
using battle_testing::BattleGame;
using battle_testing::levelText;

const std::vector<std::string> kFull(10, "1111111");

std::string withLevel(const std::vector<std::string>& grid) {
    std::vector<std::string> g = grid;
    // Row 9 lies under the top bar, where a brick loses the battle, so the top line is emptied
    // whatever the caller passes. A full grid therefore gives 63 bricks, in cells 0 to 62.
    g[0] = "0000000";
    std::vector<std::string> two(10, "0000000");
    two[9] = "1111111";
    return levelText(1, g) + levelText(2, two);
}

struct SkillGame : BattleGame {
    explicit SkillGame(const std::vector<std::string>& grid) : BattleGame(withLevel(grid)) {
        EXPECT_EQ(load(), "");
        frames(1);
    }
    SkillIcon& icon(int n) const {
        return *engine->find("Skill" + std::to_string(n))->get<SkillIcon>();
    }
    // Charges every icon at once, as seven seconds of play would.
    void charge() const {
        for (int n = 1; n <= 4; ++n)
            icon(n).startTime -= 7;
        frames(1);
    }
    engine::Vec2 screen(engine::Vec2 world) const {
        return engine->ui().mainCamera()->worldToScreen(world, engine->ui().mapping());
    }
    // Presses icon n, drags it over the world point `to` and, when `release`, lets go there.
    void drag(int n, engine::Vec2 to, bool release = true) const {
        engine::Vec2 from;
        ASSERT_TRUE(engine->ui().screenPointOf(*engine->find("Skill" + std::to_string(n)), &from));
        const engine::Vec2 target = screen(to);
        auto& in = engine->input();
        in.pushPointerMove(from);
        in.pushPointerDown(from);
        frames(1);
        in.pushPointerMove({(from.x + target.x) / 2, (from.y + target.y) / 2});
        frames(1);
        in.pushPointerMove(target);
        frames(2);
        if (!release) return;
        in.pushPointerUp(target);
        frames(1);
    }
    int score() const { return engine->findWithTag("Scoretag")->get<battle::GameScore>()->Score(); }
    bool standing(int cell) const {
        const engine::Object* b = battle::battleState().bricks[static_cast<std::size_t>(cell)];
        return b && !b->removed();
    }
    int bursts() const {
        int n = 0;
        for (const auto& o : engine->objects())
            if (o->name() == "Burst" && o->activeInHierarchy() && !o->removed()) ++n;
        return n;
    }
    static engine::Vec2 cellPoint(int cell) {
        return {battle::BattleState::columnX[static_cast<std::size_t>(cell % 7)],
                battle::BattleState::rowY[static_cast<std::size_t>(cell / 7)]};
    }
};

TEST(SkillCharge, LockedAtSixPointNineSecondsUsableAtSeven) {
    BattleGame game(withLevel(kFull));
    ASSERT_EQ(game.load(), "");
    // Frames of 1/64 s add up exactly; the icon starts its clock on its first frame.
    game.engine->frame(1.0f / 64.0f);
    auto& icon = *game.engine->find("Skill2")->get<SkillIcon>();
    const auto lookOf = [&](const char* name) {
        return game.engine->find(name)->get<engine::SpriteRenderer>()->enabled();
    };
    const auto dragTo39 = [&] {
        engine::Vec2 from;
        ASSERT_TRUE(game.engine->ui().screenPointOf(icon.object(), &from));
        const engine::Vec2 to = game.engine->ui().mainCamera()->worldToScreen(
            {0.7f, 0.35f}, game.engine->ui().mapping());
        game.engine->input().pushPointerMove(from);
        game.engine->input().pushPointerDown(from);
        game.engine->frame(0);
        game.engine->input().pushPointerMove(to);
        game.engine->frame(0);
    };
    while (battle::DragSkill2::chargeClockTime < 6.9f)
        game.engine->frame(1.0f / 64.0f);
    EXPECT_TRUE(lookOf("Skill2Lock"));
    EXPECT_FALSE(lookOf("Skill2Icon"));
    dragTo39();
    EXPECT_EQ(battle::DragSkill2::dragging, 0);
    EXPECT_EQ(icon.object().transform().position(), icon.homePosition);
    game.engine->input().pushPointerUp({0, 0});
    game.engine->frame(0);

    while (battle::DragSkill2::chargeClockTime < 7.0f)
        game.engine->frame(1.0f / 64.0f);
    EXPECT_EQ(battle::DragSkill2::chargeClockTime, 7.0f);
    EXPECT_FALSE(lookOf("Skill2Lock"));
    EXPECT_TRUE(lookOf("Skill2Icon"));
    dragTo39();
    EXPECT_EQ(battle::DragSkill2::dragging, 1);
    const engine::Vec3 p = icon.object().transform().position();
    EXPECT_EQ(p.x, 0.7f);
    EXPECT_EQ(p.y, 0.35f);
}

TEST(SkillDrop, TheBoundsSnapToTheGridCells) {
    // One input is tried on both axes. The bounds are the same numbers, but x has 7 columns and y
    // 10 rows, so -1.93 gives column 1 at -1.55 and row 2 at -1.9. The value in previous is what
    // an axis keeps beyond its last bound.
    struct Case {
        float in, previous, x, y;
    } cases[] = {
        {0.5f, 9, 0.7f, 0.35f},      // the worked example: cell 39
        {-9, 9, -2.3f, -3.4f},       // left of and below the grid: column and row 0
        {-1.93f, 9, -1.55f, -1.9f},  // a bound belongs to the next cell
        {2.57f, 9, 2.2f, 2.6f},
        {2.58f, 1.45f, 1.45f, 2.6f},  // beyond the last x bound x keeps its previous value
        {3.73f, 1.1f, 1.1f, 1.1f},    // and so does y beyond the last y bound
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SkillIcon::snapX(c.in, c.previous), c.x) << c.in;
        EXPECT_EQ(SkillIcon::snapY(c.in, c.previous), c.y) << c.in;
    }
}

TEST(SkillDrop, VerticalOnTheWorkedExampleClearsColumnFourAndScoresFiveEach) {
    SkillGame game(kFull);
    game.charge();
    game.drag(2, {0.5f, 0.5f});
    for (int cell = 0; cell < 63; ++cell)
        EXPECT_EQ(game.standing(cell), cell % 7 != 4) << cell;
    EXPECT_EQ(game.score(), 9 * 5);
    EXPECT_EQ(game.bursts(), 9);
    EXPECT_EQ(battle::DragSkill2::dragging, 0);
    EXPECT_EQ(game.icon(2).object().transform().position(), game.icon(2).homePosition);
}

TEST(SkillDrop, CrossOnABrickWithTwoAboveAndOneBesideScoresTwentyFive) {
    std::vector<std::string> grid(10, "0000000");
    // Cell 39 (column 4, row 5) with bricks at rows 3 and 7 of its column and one in its row.
    grid[9 - 5] = "0100100";
    grid[9 - 3] = "0000100";
    grid[9 - 7] = "0000100";
    grid[9 - 1] = "1000000";  // elsewhere: stays
    SkillGame game(grid);
    game.charge();
    game.drag(4, SkillGame::cellPoint(39));
    // Four bricks go, but the centre is met once in its row and once in its column and pays both
    // times: five meetings at 5 points.
    EXPECT_EQ(game.score(), 25);
    EXPECT_FALSE(game.standing(39));
    EXPECT_FALSE(game.standing(36));
    EXPECT_TRUE(game.standing(7));
    // One burst for each brick, the centre's too, though the cross meets it twice.
    EXPECT_EQ(game.bursts(), 4);
}

TEST(SkillDrop, ABlockReachesOnlyCellsOnTheGrid) {
    // Cells of the block that fall off the grid are marked kNoCell. They are dropped here and the
    // rest sorted, so the order in which block lists them does not matter.
    const auto cells = [](int c) {
        std::vector<int> out;
        for (int cell : SkillIcon::block(c))
            if (cell != SkillIcon::kNoCell) out.push_back(cell);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(cells(0), (std::vector<int>{0, 1, 7, 8}));
    EXPECT_EQ(cells(6), (std::vector<int>{5, 6, 12, 13}));
    EXPECT_EQ(cells(63), (std::vector<int>{56, 57, 63, 64}));
    EXPECT_EQ(cells(69), (std::vector<int>{61, 62, 68, 69}));
    EXPECT_EQ(cells(38), (std::vector<int>{30, 31, 32, 37, 38, 39, 44, 45, 46}));
    // Cell 13 ends row 1, so 13 + 1 = 14 would be the first cell of row 2, on the other side of
    // the field.
    EXPECT_EQ(cells(13), (std::vector<int>{5, 6, 12, 13, 19, 20}));  // right edge: no wrap
    // A centre outside 0 to 69 gives no cells at all, not even neighbours that are on the grid.
    EXPECT_TRUE(cells(-1).empty());
    EXPECT_TRUE(cells(70).empty());
}

TEST(SkillDrop, ABlockInTheMiddleThenInACornerClearsNineThenFour) {
    SkillGame game(kFull);
    battle::MainGun::skill3Record.Skill = "Boom3x3";
    game.charge();
    game.drag(3, SkillGame::cellPoint(38));
    EXPECT_EQ(game.score(), 45);
    game.drag(3, SkillGame::cellPoint(0));
    EXPECT_EQ(game.score(), 45 + 20);
    for (int cell : {0, 1, 7, 8, 30, 31, 32, 37, 38, 39, 44, 45, 46})
        EXPECT_FALSE(game.standing(cell)) << cell;
    EXPECT_TRUE(game.standing(2));
    EXPECT_TRUE(game.standing(14));
}

TEST(SkillDrop, TheElementRuleTakesEveryBrickOfTheElementWithABurstEach) {
    SkillGame game(kFull);
    const std::vector<int> water = {3, 17, 40, 41, 62};
    for (int cell : water)
        battle::battleState().cells[static_cast<std::size_t>(cell)].Material = "Water";
    game.charge();
    game.drag(1, SkillGame::cellPoint(65));  // an empty cell (nothing stands in row 9)
    EXPECT_EQ(game.score(), 0);
    const int burstsBefore = game.bursts();
    game.drag(1, SkillGame::cellPoint(40));  // a Water brick
    EXPECT_EQ(game.score(), 5 * static_cast<int>(water.size()));
    EXPECT_EQ(game.bursts() - burstsBefore, static_cast<int>(water.size()));
    for (int cell = 0; cell < 63; ++cell) {
        const bool isWater = std::find(water.begin(), water.end(), cell) != water.end();
        EXPECT_EQ(game.standing(cell), !isWater) << cell;
    }
}

TEST(SkillDrop, ARisenBrickIsFoundInItsPresentRow) {
    std::vector<std::string> grid(10, "0000000");
    grid[9] = "0001000";      // cell 3, row 0
    grid[9 - 3] = "1000000";  // cell 21, row 3
    SkillGame game(grid);
    engine::Object* risen = battle::battleState().bricks[3];
    for (int k = 0; k < 3; ++k) {  // three rise ticks, as the manager moves it
        const engine::Vec3 p = risen->transform().position();
        risen->transform().setPosition({p.x, battle::BattleState::risenY(p.y), 0});
    }
    game.charge();
    game.drag(3, SkillGame::cellPoint(21));
    EXPECT_FALSE(game.standing(3));
    EXPECT_FALSE(game.standing(21));
    EXPECT_EQ(game.score(), 10);
}

TEST(CoordinateText, ShortestRoundTripCutToSevenDigits) {
    EXPECT_EQ(battle::coordinateText(0.35f), "0.35");
    EXPECT_EQ(battle::coordinateText(-1.15f), "-1.15");
    EXPECT_EQ(battle::coordinateText(3.35f), "3.35");
    EXPECT_EQ(battle::coordinateText(0), "0");
    EXPECT_EQ(battle::coordinateText(1e-8f), "1e-08");
    EXPECT_EQ(battle::coordinateText(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(battle::coordinateText(123456.7f), "123456.7");
    EXPECT_EQ(battle::coordinateText(0.1f + 0.2f), "0.3");
    // Sums of 0.75 drift off the rows at seven digits, so a rise lands on the next row itself:
    // every row reached by whole rises reads as that row.
    EXPECT_EQ(battle::coordinateText(-3.4f + 0.75f + 0.75f + 0.75f + 0.75f), "-0.4000001");
    for (int row = 0; row < 10; ++row) {
        float y = battle::BattleState::rowY[static_cast<std::size_t>(row)];
        for (int up = row + 1; up < 10; ++up) {
            y = battle::BattleState::risenY(y);
            EXPECT_EQ(
                battle::coordinateText(y),
                battle::coordinateText(battle::BattleState::rowY[static_cast<std::size_t>(up)]))
                << row << " +" << up - row;
        }
    }
}

TEST(SkillMends, ADecidedBattleStaysDecided) {
    SkillGame game(kFull);
    game.charge();
    // A drag under way when a brick reaches the top bar: its drop clears and pays nothing.
    game.drag(2, SkillGame::cellPoint(39), false);
    ASSERT_TRUE(battle::battleState().decide(battle::Outcome::Lost));
    game.engine->findAny("LosePanel")->setActive(true);
    game.engine->time().setTimeScale(0);
    game.engine->input().pushPointerUp(game.screen(SkillGame::cellPoint(39)));
    game.frames(1);
    // A new drag under the loss panel: the panel takes the press.
    battle::MainGun::skill4Record.Skill = "DmAll";
    game.drag(4, SkillGame::cellPoint(39));
    for (int cell = 0; cell < 63; ++cell)
        EXPECT_TRUE(game.standing(cell)) << cell;
    EXPECT_EQ(game.score(), 0);
    game.frames(3);
    EXPECT_FALSE(game.shown("WinPanel"));
    EXPECT_FALSE(std::filesystem::exists(game.data.file("BM_Gold.txt")));
    EXPECT_FALSE(std::filesystem::exists(game.data.file("BM_Score.txt")));
}

TEST(SkillMends, ATapADropOffTheFieldAndADragUnderThePausePanelDoNothing) {
    SkillGame game(kFull);
    battle::MainGun::skill2Record.Skill = "DmAll";
    game.charge();
    engine::Vec2 home;
    ASSERT_TRUE(game.engine->ui().screenPointOf(*game.engine->find("Skill2"), &home));
    game.engine->input().pushPointerDown(home);
    game.frames(1);
    game.engine->input().pushPointerUp(home);
    game.frames(1);
    game.drag(2, {3.0f, 0.0f});   // right of the grid
    game.drag(2, {0.0f, -4.0f});  // below it
    game.engine->findAny("PausePanel")->setActive(true);
    game.drag(2, SkillGame::cellPoint(39));
    game.engine->findAny("PausePanel")->setActive(false);
    EXPECT_EQ(game.score(), 0);
    for (int cell = 0; cell < 63; ++cell)
        EXPECT_TRUE(game.standing(cell)) << cell;
    // And the same drag onto the field clears it.
    game.drag(2, SkillGame::cellPoint(39));
    EXPECT_EQ(game.score(), 63 * 5);
}

// A press on a charged icon becomes a drag once the finger has moved 12 pixels from the icon;
// short of that the icon stays home, and a release there uses nothing.
TEST(SkillMends, APressBecomesADragAtTwelvePixels) {
    SkillGame game(kFull);
    battle::MainGun::skill2Record.Skill = "DmAll";
    game.charge();
    engine::Vec2 home;
    ASSERT_TRUE(game.engine->ui().screenPointOf(*game.engine->find("Skill2"), &home));
    auto& in = game.engine->input();
    in.pushPointerMove(home);
    in.pushPointerDown(home);
    game.frames(1);
    in.pushPointerMove({home.x, home.y - 11});  // away from the field, below the tray
    game.frames(1);
    EXPECT_EQ(battle::DragSkill2::dragging, 0);
    EXPECT_EQ(game.icon(2).object().transform().position(), game.icon(2).homePosition);
    in.pushPointerMove({home.x, home.y - 12});
    game.frames(1);
    EXPECT_EQ(battle::DragSkill2::dragging, 1);
    EXPECT_NE(game.icon(2).object().transform().position(), game.icon(2).homePosition);
    in.pushPointerUp({home.x, home.y - 12});
    game.frames(1);
    EXPECT_EQ(battle::DragSkill2::dragging, 0);
    EXPECT_EQ(game.score(), 0);  // dropped off the field
    // The same press that stops short of 12 pixels and is let go there is a tap: nothing happens.
    in.pushPointerMove(home);
    in.pushPointerDown(home);
    game.frames(1);
    in.pushPointerMove({home.x - 11, home.y});
    game.frames(1);
    in.pushPointerUp({home.x - 11, home.y});
    game.frames(1);
    EXPECT_EQ(game.score(), 0);
    for (int cell = 0; cell < 63; ++cell)
        EXPECT_TRUE(game.standing(cell)) << cell;
}

TEST(SkillMends, AnAdComingUpMidDragSendsTheIconHomeWithoutItsSkill) {
    SkillGame game(kFull);
    battle::MainGun::skill2Record.Skill = "DmAll";
    game.charge();
    game.drag(2, SkillGame::cellPoint(39), false);
    ASSERT_EQ(battle::DragSkill2::dragging, 1);
    engine::Object& ad = game.engine->createObject("Ad");
    ad.add<engine::UiRect>().stretch = true;
    ad.add<engine::Overlay>();
    game.frames(2);
    game.engine->input().pushPointerUp(game.screen(SkillGame::cellPoint(39)));
    game.frames(1);
    game.engine->remove(ad);
    game.frames(2);
    EXPECT_EQ(game.icon(2).object().transform().position(), game.icon(2).homePosition);
    EXPECT_EQ(battle::DragSkill2::dragging, 0);
    EXPECT_EQ(game.score(), 0);
    for (int cell = 0; cell < 63; ++cell)
        EXPECT_TRUE(game.standing(cell)) << cell;
}

TEST(SkillTray, TheLeftHandedSettingMirrorsTheTray) {
    BattleGame right(withLevel(kFull));
    ASSERT_EQ(right.load(), "");
    right.frames(1);
    // Building a second game resets the statics that both share. The first has run its frame by
    // now, and after this only its objects' positions are read.
    BattleGame left(withLevel(kFull));
    // The setting has to be in place before the load, so that the tray is laid out by it.
    left.engine->settings().set("battle.leftHandedSkills", true);
    ASSERT_EQ(left.load(), "");
    left.frames(1);
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "Skill" + std::to_string(n);
        const engine::Vec3 r = right.engine->find(name)->transform().position();
        const engine::Vec3 l = left.engine->find(name)->transform().position();
        // Mirroring only changes the sign of x, so the values must match exactly.
        EXPECT_EQ(l.x, -r.x) << name;
        EXPECT_EQ(l.y, r.y) << name;
        EXPECT_GT(r.x, -1.0f) << name;  // right-handed, the tray leans right
    }
}

}  // namespace

namespace {

int bullets(const BattleGame& game) {
    int n = 0;
    for (const auto& o : game.engine->objects())
        if (o->name() == "MainBullet" && o->activeInHierarchy() && !o->removed()) ++n;
    return n;
}

// Two thumbs: the first holds the gun (the pointer, charging), the second drags the row skill
// onto the grid by its own touch. The second's lift drops the skill and fires nothing; the gun
// fires when its own finger lifts.
TEST(SkillTwoThumbs, ASecondFingerDragsASkillWhileTheFirstHoldsTheGun) {
    SkillGame game(kFull);
    game.charge();
    engine::Input& in = game.engine->input();
    const engine::Vec2 gun = game.screen({1.5f, 4.2f});
    in.pushPointerDown(gun);
    in.pushTouch(1, engine::TouchPhase::Began, gun);
    game.frames(20);
    const float charged = battle::MainGun::heldSeconds;
    EXPECT_GT(charged, 0.2f);

    engine::Vec2 from;
    ASSERT_TRUE(game.engine->ui().screenPointOf(game.icon(3).object(), &from));
    const engine::Vec2 to = game.screen(SkillGame::cellPoint(7 * 4 + 2));
    in.pushTouch(2, engine::TouchPhase::Began, from, true);
    game.frames(1);
    in.pushTouch(2, engine::TouchPhase::Moved, {(from.x + to.x) / 2, (from.y + to.y) / 2}, true);
    game.frames(1);
    in.pushTouch(2, engine::TouchPhase::Moved, to, true);
    game.frames(2);
    EXPECT_EQ(game.icon(3).mouseDrag(), 1) << "the second finger did not drag the skill";
    in.pushTouch(2, engine::TouchPhase::Ended, to, true);
    game.frames(1);
    for (int c = 28; c < 35; ++c)
        EXPECT_FALSE(game.standing(c)) << "cell " << c << " still stands";
    EXPECT_TRUE(game.standing(21));
    EXPECT_EQ(bullets(game), 0) << "lifting the second finger fired the gun";
    EXPECT_GT(battle::MainGun::heldSeconds, charged) << "the gun stopped charging";

    in.pushPointerUp(gun);
    in.pushTouch(1, engine::TouchPhase::Ended, gun);
    game.frames(1);
    EXPECT_EQ(bullets(game), 1);
}

}  // namespace
