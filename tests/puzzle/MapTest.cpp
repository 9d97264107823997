/*
 * Checks the map, title, icon and highlight components on small scenes written here as JSON, so
 * that positions, page counts and starting states are known to the test. Each test stores its
 * scene text under a name, loads it, changes statics or pushes input, runs frames and reads
 * sprites, colliders and texts back. Progress files and worldScene are set before the map loads,
 * while a change of PagedView::pageInView is expected to show in the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "engine/Colliders.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "puzzle/BattleLevelCaption.h"
#include "puzzle/PagedView.h"
#include "puzzle/PressHighlight.h"
#include "puzzle/WorldIcons.h"
#include "puzzle/WorldLevelMap.h"
#include "puzzle/WorldPageTitle.h"
#include "shell/WorldButtons.h"
#include "tests/support/GameEngine.h"

namespace {

using puzzle::PagedView;
using testing_support::GameEngine;

// A map of two pages of twenty locked level buttons, the twenty numbers and a paging view.
std::string mapScene() {
    std::string pages, numbers, refs;
    for (int page = 0; page < 2; ++page) {
        pages += std::string(page ? "," : "") + "{\"name\": \"Page" + std::to_string(page + 1) +
                 "\", \"children\": [";
        for (int k = 1; k <= 20; ++k) {
            // Level numbers run on across the pages: button 3 of the second page (page = 1) is 1 *
            // 20 + 3 = 23.
            const int level = page * 20 + k;
            // Four columns at x -3, -1, 1 and 3, five rows from y 4 down to -4. For k = 7, x is 6
            // % 4 * 2 - 3 = 1 and y is 4 - 6 / 4 * 2 = 2. Boxes 1.8 wide on a spacing of 2 do not
            // overlap. The buttons start Black with the collider off, so an open level in a test
            // is the map component's work.
            pages += std::string(k > 1 ? "," : "") + "{\"name\": \"Level_" + std::to_string(level) +
                     "\", \"position\": [" + std::to_string((k - 1) % 4 * 2 - 3) + ", " +
                     std::to_string(4 - (k - 1) / 4 * 2) +
                     "], \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"Black\"}, "
                     "{\"type\": \"BoxCollider\", \"size\": [1.8, 1.8], \"enabled\": false}]}";
        }
        pages += "]}";
    }
    for (int k = 1; k <= 20; ++k) {
        numbers +=
            std::string(k > 1 ? "," : "") + "{\"name\": \"N" + std::to_string(k) +
            "\", \"components\": [{\"type\": \"UiRect\"}, {\"type\": \"Text\", \"text\": \"?\"}]}";
        // Each reference brings its own leading comma because the TextLevel01 array opens with
        // null. That entry takes index 0, so label N1 sits at index 1 and N20 at index 20.
        refs += ",\"N" + std::to_string(k) + "\"";
    }
    // Components refer to objects by name, so Page1, Page2 and N1 to N20 have to be spelled here
    // as they were built above; a rename on one side alone leaves a reference without its object.
    return R"({"templates": {"Dot": {"name": "Dot", "components": [{"type": "SpriteRenderer"}]}},
      "objects": [
       {"name": "Main Camera", "components": [{"type": "Camera", "size": 9.6, "plane": "xy"}]},
       {"name": "Pages", "children": [)" +
           pages + R"(]},
       {"name": "View", "components": [{"type": "ScrollViewScript", "objects": ["Page1", "Page2"],
          "objectsParent": "Pages", "minDistanceToScroll": 1, "twoObjectsDistance": 10.8,
          "indicatorPrefabRef": "Dot", "blankSpriteRef": "dot", "SelectedSpriteRef": "dot_selected"}]},
       {"name": "Canvas", "components": [{"type": "UiRect", "stretch": true}], "children": [)" +
           numbers + R"(]},
       {"name": "LevelMap", "components": [{"type": "StartMap", "Blue": "Blue",
          "BlueLight": "BlueLight", "TextLevel01": [null)" +
           refs + R"(]}]}]})";
}

class LevelMap : public ::testing::Test {
  protected:
    GameEngine game{GameEngine::Assets::Art};

    // Progress tests set worldScene and write the file before calling this, since the buttons are
    // expected to be painted by the end of the one frame run here.
    void open() {
        game.scene("TestMap", mapScene());
        ASSERT_EQ(game.load("TestMap"), "");
        game.frames(1);
    }
    std::string look(int level) const {
        return game.engine->findAny("Level_" + std::to_string(level))
            ->get<engine::SpriteRenderer>()
            ->sprite.name;
    }
    bool pressable(int level) const {
        return game.engine->findAny("Level_" + std::to_string(level))
            ->get<engine::BoxCollider>()
            ->enabled();
    }
    std::vector<std::string> numbers() const {
        std::vector<std::string> out;
        for (int k = 1; k <= 20; ++k)
            out.push_back(game.engine->find("N" + std::to_string(k))->get<engine::Text>()->text);
        return out;
    }
    // The twenty labels expected from `first` on, padded to two digits: range(1) is "01" to "20",
    // range(21) is "21" to "40".
    static std::vector<std::string> range(int first) {
        std::vector<std::string> out;
        for (int n = first; n < first + 20; ++n)
            out.push_back((n < 10 ? "0" : "") + std::to_string(n));
        return out;
    }
};

TEST_F(LevelMap, WithoutAProgressFileOnlyTheFirstLevelOpens) {
    open();
    // A missing file counts as progress 1. That makes the first button the next one to play, and
    // the other 39 keep the sprite and the disabled collider given in the scene text.
    EXPECT_EQ(puzzle::WorldLevelMap::progressGate, 1);
    EXPECT_EQ(look(1), "BlueLight");
    EXPECT_TRUE(pressable(1));
    for (int level = 2; level <= 40; ++level) {
        EXPECT_EQ(look(level), "Black") << level;
        EXPECT_FALSE(pressable(level)) << level;
    }
}

// One case of stored progress. The stored number is the next level, so `won` is one less: "23"
// gives 22. It stops at 40, the number of buttons, and it is 0 where the file belongs to a world
// other than the one being played.
struct Progress {
    const char* world;
    const char* file;
    const char* stored;
    int won;  // levels shown as won; the one after is next
};

class StoredProgress : public LevelMap, public ::testing::WithParamInterface<Progress> {};

TEST_P(StoredProgress, OpensTheWonLevelsAndTheNextOfTheWorldBeingPlayed) {
    shell::WorldButtons::worldScene = GetParam().world;
    game.data.write(GetParam().file, GetParam().stored);
    open();
    const int won = GetParam().won;
    for (int level = 1; level <= 40; ++level) {
        // With won = 4, levels 1 to 4 are Blue, 5 is BlueLight and the rest Black, and the
        // colliders of 1 to 5 are on. With won = 40 no button equals won + 1, so all forty are
        // Blue.
        const std::string expected =
            level <= won ? "Blue" : (level == won + 1 ? "BlueLight" : "Black");
        EXPECT_EQ(look(level), expected) << "Level_" << level;
        EXPECT_EQ(pressable(level), level <= won + 1) << "Level_" << level;
    }
}

// The value 2000000000 fits a 32-bit int and so is valid progress; the map has to stop at its last
// button instead of looking for one per level.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredProgress,
    ::testing::Values(Progress{"Main", "QuarvelinLevel.txt", "5", 4},
                      Progress{"Main", "QuarvelinLevel.txt", "1", 0},
                      Progress{"Main2", "QuarvelinLevel2.txt", "23", 22},
                      // Every button of the map is won; there is no button for the next level.
                      Progress{"Main4", "QuarvelinLevel4.txt", "41", 40},
                      Progress{"Main3", "QuarvelinLevel3.txt", "2000000000", 40},
                      // Another world's progress does not open this one.
                      Progress{"Main3", "QuarvelinLevel2.txt", "9", 0}));

TEST_F(LevelMap, NumbersTheButtonsOfThePageInView) {
    open();
    EXPECT_EQ(numbers(), range(1));
    game.swipe(540, 900, 200);
    // One more frame is all that follows the swipe, so the page number and the labels have to be
    // up to date soon after the finger lifts.
    game.frames(1);
    EXPECT_EQ(PagedView::pageInView, 2);
    EXPECT_EQ(numbers(), range(21));
}

TEST_F(LevelMap, NumbersFollowThePageTable) {
    open();
    for (int page : {3, 4}) {
        // The scene has two pages, so higher ones cannot be reached by swiping and the static is
        // set by hand. Page 3 starts at 20 * (3 - 1) + 1 = 41 and page 4 at 61.
        PagedView::pageInView = page;
        game.frames(1);
        EXPECT_EQ(numbers(), range(20 * (page - 1) + 1)) << page;
    }
    PagedView::pageInView = 5;
    game.frames(1);
    // Page 5 runs from 81 to 100, the one label with three digits. Its first label, 81, is what
    // the pages outside the table must leave standing.
    EXPECT_EQ(numbers().back(), "100");
    // Beyond the table the numbers stay as they are.
    for (int page : {0, 6}) {
        PagedView::pageInView = page;
        game.frames(1);
        EXPECT_EQ(numbers().front(), "81") << page;
    }
}

TEST(WorldTitles, WorldTextNamesThePageInView) {
    GameEngine game{GameEngine::Assets::Art};
    game.scene("Titles", R"({"objects": [{"name": "Title", "components": [
        {"type": "UiRect"}, {"type": "Text"}, {"type": "world_text"}]}]})");
    ASSERT_EQ(game.load("Titles"), "");
    // Set after the load and changed again below, which shows that the title follows the static
    // while the scene runs and is not written once at the start.
    PagedView::pageInView = 3;
    game.frames(1);
    auto* title = game.engine->find("Title")->get<engine::Text>();
    // The component hands out its Text through a static pointer. The Text belongs to the scene, so
    // the pointer has to be null once another scene is loaded, or later users would follow it to a
    // dead object.
    EXPECT_EQ(puzzle::WorldPageTitle::text, title);
    EXPECT_EQ(title->text, "WORLD 3");
    PagedView::pageInView = 1;
    game.frames(1);
    EXPECT_EQ(title->text, "WORLD 1");
    // The title leaves with its scene.
    game.scene("Empty", R"({"objects": []})");
    ASSERT_EQ(game.load("Empty"), "");
    EXPECT_EQ(puzzle::WorldPageTitle::text, nullptr);
}

// A page in view, a selected battle level and the title they should give. Worlds hold twenty
// levels: for 45 the world is 44 / 20 + 1 = 3 and the level within it 44 % 20 + 1 = 5. Level 40 is
// the last of world 2, not the first of world 3, and 0 reads like level 1.
struct BattleTitle {
    int page, level;
    const char* title;
};

class LevelTitle : public ::testing::TestWithParam<BattleTitle> {};

TEST_P(LevelTitle, NamesTheLevelsOwnWorldAndTheLevelWithinIt) {
    GameEngine game{GameEngine::Assets::Art};
    game.scene("Titles", R"({"objects": [{"name": "Title", "components": [
        {"type": "UiRect"}, {"type": "Text"}, {"type": "Level_txt_Menu"}]}]})");
    ASSERT_EQ(game.load("Titles"), "");
    // The page is set as well, though the title should not depend on it: several cases pair a
    // level with the page of a different world to prove that.
    PagedView::pageInView = GetParam().page;
    battle::BattleManager::selectedLevel = GetParam().level;
    game.frames(1);
    EXPECT_EQ(game.engine->find("Title")->get<engine::Text>()->text, GetParam().title);
}

// The world is the level's own, whichever page is in view; the level within it has two digits.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTitle,
    ::testing::Values(BattleTitle{2, 40, "WORLD 2 - 20"}, BattleTitle{1, 5, "WORLD 1 - 05"},
                      BattleTitle{3, 41, "WORLD 3 - 01"}, BattleTitle{1, 45, "WORLD 3 - 05"},
                      BattleTitle{4, 21, "WORLD 2 - 01"}, BattleTitle{5, 100, "WORLD 5 - 20"},
                      BattleTitle{1, 0, "WORLD 1 - 01"}));

class WorldIcons : public ::testing::Test {
  protected:
    GameEngine game{GameEngine::Assets::Art};

    void SetUp() override {
        std::string icons, fields;
        for (int k = 1; k <= 6; ++k) {
            const std::string n = std::to_string(k);
            // The icons stand in a row at y 6, from x -3 for World_1 to x 2 for World_6. They are
            // one unit apart with boxes 0.8 wide, so a tap on one meets neither its neighbour nor
            // the Controller's box. The first two start with their sprites off.
            icons += ",{\"name\": \"World_" + n + "\", \"position\": [" + std::to_string(k - 4) +
                     ", 6], \"components\": [{\"type\": \"SpriteRenderer\", \"enabled\": " +
                     (k <= 2 ? "false" : "true") +
                     "}, {\"type\": \"BoxCollider\", \"size\": [0.8, 0.8]}]}";
            // One object serves as icon, collider and background of its world, so all three fields
            // of world n name the same World_n.
            fields += ", \"World_" + n + "\": \"World_" + n + "\", \"World_" + n +
                      "_Box_Collider\": \"World_" + n + "\", \"bg_world_" + n + "\": \"World_" + n +
                      "\"";
        }
        game.scene("Worlds", R"({"objects": [
            {"name": "Main Camera", "components": [{"type": "Camera", "size": 9.6, "plane": "xy"}]},
            {"name": "Controller", "components": [{"type": "BoxCollider", "size": [4, 4]},
               {"type": "World_Controller")" +
                                 fields + "}]}" + icons + "]}");
        ASSERT_EQ(game.load("Worlds"), "");
        game.frames(1);
    }
    // Entry 0 is World_1, so a hidden World_2 shows as false in second place.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (int k = 1; k <= 6; ++k)
            out.push_back(game.engine->find("World_" + std::to_string(k))
                              ->get<engine::SpriteRenderer>()
                              ->enabled());
        return out;
    }
    std::vector<bool> pressable() const {
        std::vector<bool> out;
        for (int k = 1; k <= 6; ++k)
            out.push_back(game.engine->find("World_" + std::to_string(k))
                              ->get<engine::BoxCollider>()
                              ->enabled());
        return out;
    }
};

TEST_F(WorldIcons, TheFirstTwoShowFromTheStart) {
    // Sprites 1 and 2 are off in the scene text, so six true values mean that the controller
    // switched them on.
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true, true}));
}

TEST_F(WorldIcons, AReleaseOverTheControllerSetsAsideTheIconOfThePageInView) {
    PagedView::pageInView = 2;
    ASSERT_TRUE(game.tap("Controller"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, true, true, true}));
    EXPECT_EQ(pressable(), (std::vector<bool>{true, false, true, true, true, true}));
    // Page 6 sets no icon aside, not even the sixth, and World_2 comes back.
    PagedView::pageInView = 6;
    ASSERT_TRUE(game.tap("Controller"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true, true}));
    // Page 5 first hides World_5, so that the tap with page 7 has something to preserve. Starting
    // from six shown icons, the check could not tell "left alone" from "all shown again".
    PagedView::pageInView = 5;
    ASSERT_TRUE(game.tap("Controller"));
    PagedView::pageInView = 7;
    ASSERT_TRUE(game.tap("Controller"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, false, true}));
}

TEST_F(WorldIcons, APressElsewhereChangesNothing) {
    // If this tap counted as a release over the controller, page 3 would cost World_3 its icon.
    PagedView::pageInView = 3;
    ASSERT_TRUE(game.tap("World_6"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true, true}));
}

TEST(PressHighlight, LightsWhilePressedAndFadesOnGameTimeAfterTheRelease) {
    GameEngine game{GameEngine::Assets::Art};
    game.scene("Highlight", R"({"objects": [{"name": "Glow", "components": [
        {"type": "SpriteRenderer"}, {"type": "Selecteed_level"}]}]})");
    ASSERT_EQ(game.load("Highlight"), "");
    game.frames(1);
    auto* glow = game.engine->find("Glow")->get<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(glow->alpha(), 0);
    engine::Input& in = game.engine->input();
    // The scene has neither camera nor collider, so the press lights the glow without having to
    // land on it. Pushed input is taken up by the next frame, hence a frame after each push.
    in.pushPointerDown({100, 100});
    game.frames(1);
    EXPECT_FLOAT_EQ(glow->alpha(), 1);
    EXPECT_TRUE(game.logged("Select level 1"));
    in.pushPointerUp({100, 100});
    game.frames(1);
    // The release frame and these 59 make sixty frames at full alpha. The next two carry it past
    // the drop to 0, so the drop may fall on either of them.
    game.frames(59);
    EXPECT_FLOAT_EQ(glow->alpha(), 1);
    game.frames(2);
    EXPECT_FLOAT_EQ(glow->alpha(), 0);
    game.frames(60);
    // The fall goes on by 1 for every sixty frames and does not stop at 0.
    EXPECT_FLOAT_EQ(glow->alpha(), -1);
}

}  // namespace
