// Every save file at the numbers a hand or a broken disk may leave in it: the scenes that read it
// come up, read it by the save-file rules, and no loop runs to the number (the sanitizers of the
// test build watch the arithmetic).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Colliders.h"
#include "engine/Files.h"
#include "tests/support/GameEngine.h"

namespace {

using testing_support::GameEngine;

struct SaveCase {
    const char* file;
    std::vector<const char*> scenes;  // the scenes that read it
    const char* alongside = "";       // a second file that makes a scene read the first one
    const char* alongsideText = "";
};

const std::vector<std::string>& values() {
    static const std::vector<std::string> v = {"2147483647", "-2147483648", "1e30", "NaN",
                                               std::string(1 << 20, '7')};
    return v;
}

class ExtremeSaves : public testing::TestWithParam<SaveCase> {};

TEST_P(ExtremeSaves, EveryValueOpensTheScenesThatReadIt) {
    const SaveCase& c = GetParam();
    for (const std::string& value : values()) {
        SCOPED_TRACE(std::string(c.file) + " = " + value.substr(0, 20));
        GameEngine game(GameEngine::Assets::Shipped);
        game.data.write(c.file, value);
        if (*c.alongside) game.data.write(c.alongside, c.alongsideText);
        for (const char* scene : c.scenes) {
            ASSERT_EQ(game.load(scene), "") << scene;
            game.frames(3);
            // The collection reads every gun file when it opens.
            if (std::string(scene) == "Menu") {
                ASSERT_TRUE(game.tap("CollectionButton"));
                game.frames(3);
                ASSERT_TRUE(game.tap("MainGun_Select_btn"));
                game.frames(3);
            }
        }
        // A file that holds no value the game takes is set aside, never lost.
        const bool kept = game.engine->files().exists(c.file) ||
                          game.engine->files().exists(std::string(c.file) + ".damaged-1");
        EXPECT_TRUE(kept);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExtremeSaves,
    testing::Values(
        SaveCase{"BM_Level.txt", {"Menu", "Battle"}},
        SaveCase{"BM_Star1.txt", {"Menu"}, "BM_Level.txt", "3"},
        SaveCase{"BM_Gold.txt", {"Menu", "Battle"}}, SaveCase{"BM_Diamond.txt", {"Menu"}},
        SaveCase{"BM_Score.txt", {"Battle"}}, SaveCase{"BM_Gun_Steel.txt", {"Menu", "Battle"}},
        SaveCase{"BM_Gun_Steel_Level1.txt", {"Menu", "Battle"}, "BM_SelectMainGun.txt", "Steel1"},
        SaveCase{"BM_Gun_Steel_Upgrade1.txt", {"Menu"}, "BM_Gun_Steel_Level1.txt", "5"},
        SaveCase{"BM_GunAI1_Steel.txt", {"Menu", "Battle"}},
        SaveCase{"BM_SelectMainGun.txt", {"Menu", "Battle"}},
        SaveCase{"BM_SelectGunAI1.txt", {"Menu", "Battle"}}, SaveCase{"BM_UnlockAI.txt", {"Menu"}},
        SaveCase{"BM_Tutorial.txt", {"Battle"}}, SaveCase{"QuarvelinLevel.txt", {"Map", "Main"}},
        SaveCase{"QuarvelinLevel4.txt", {"Map", "Main4"}}, SaveCase{"Sound_Music.txt", {"Home"}},
        SaveCase{"Sound_Level.txt", {"Main"}}, SaveCase{"Vibration.txt", {"Home"}},
        SaveCase{"sandbox_counter.txt", {"Sandbox"}},
        SaveCase{"contact_outbox.json", {"Contact", "Home"}}),
    [](const testing::TestParamInfo<SaveCase>& param) {
        std::string name;
        for (const char* c = param.param.file; *c && *c != '.'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// The two that hung: the highest battle level won at the largest number opens the whole map
// at once, and a gun level at it reads as the highest level.
TEST(ExtremeSaves, TheLargestHighestLevelOpensTheWholeMap) {
    GameEngine game(GameEngine::Assets::Shipped);
    game.data.write("BM_Level.txt", "2147483647");
    ASSERT_EQ(game.load("Menu"), "");
    game.frames(2);
    for (int level : {1, 50, 100}) {
        const engine::Object* button = game.engine->findAny("Level_" + std::to_string(level));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->get<engine::BoxCollider>()->enabled()) << level;
    }
    EXPECT_EQ(*game.engine->files().readText("BM_Level.txt"), "2147483647");
}

}  // namespace
