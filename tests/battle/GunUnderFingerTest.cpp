#include <gtest/gtest.h>

#include <string>

#include "battle/BattleManager.h"
#include "battle/MainGun.h"
#include "engine/Ui.h"
#include "tests/support/BattleGame.h"

namespace {

using battle::BattleManager;
using battle_testing::BattleGame;
using battle_testing::levelText;
using battle_testing::rows;

// Phones short and tall, the reference screen and a tablet: the field is drawn narrower than the
// screen on all of them, and wider or narrower than the reference canvas on some.
struct Screen {
    float width, height;
};
constexpr Screen kScreens[] = {{360, 640}, {1080, 1920}, {1080, 2400}, {1536, 2048}};

// One brick of one hit point in every column of the bottom row, which never rises.
std::string sevenBricks() {
    return levelText(1, rows("1111111"), "1 0") + levelText(2, rows("1111111"));
}

engine::Vec2 onScreen(const BattleGame& game, const engine::Object& o) {
    engine::Vec2 p;
    EXPECT_TRUE(game.engine->ui().screenPointOf(o, &p)) << o.name();
    return p;
}

TEST(GunUnderFinger, TheGunStandsUnderTheFingerOnEveryScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.width)) + "x" +
                     std::to_string(static_cast<int>(s.height)));
        BattleGame game(sevenBricks());
        game.engine->input().setScreenSize({s.width, s.height});
        ASSERT_EQ(game.load(), "");
        game.frames(1);
        const engine::Object* gun = game.engine->find("MainGun");
        ASSERT_NE(gun, nullptr);
        for (int c = 0; c < battle::kColumns; ++c) {
            const engine::Object* brick = battle::battleState().bricks[static_cast<std::size_t>(c)];
            ASSERT_NE(brick, nullptr);
            // The finger straight above the brick, over the middle of the field.
            game.engine->input().pushPointerMove({onScreen(game, *brick).x, s.height * 0.5f});
            game.frames(1);
            EXPECT_NEAR(gun->transform().position().x,
                        battle::BattleState::columnX[static_cast<std::size_t>(c)], 0.01f)
                << "column " << c;
            EXPECT_FLOAT_EQ(gun->transform().position().y, 4.5f);
        }
        // Past the field's edges the gun stops at its reach.
        const struct {
            float pointer, x;
        } edges[] = {{0, -2.34f}, {s.width, 2.34f}, {-500, -2.34f}, {s.width + 500, 2.34f}};
        for (const auto& e : edges) {
            game.engine->input().pushPointerMove({e.pointer, s.height * 0.5f});
            game.frames(1);
            EXPECT_NEAR(gun->transform().position().x, e.x, 1e-4f) << "pointer " << e.pointer;
        }
    }
}

TEST(GunUnderFinger, AShotFiredOverAColumnKillsThatColumnsBrick) {
    for (const Screen& s : kScreens) {
        for (const int column : {0, 1, 5, 6}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(s.width)) + "x" +
                         std::to_string(static_cast<int>(s.height)) + " column " +
                         std::to_string(column));
            BattleGame game(sevenBricks());
            game.engine->input().setScreenSize({s.width, s.height});
            ASSERT_EQ(game.load(), "");
            game.frames(1);
            const engine::Object* target =
                battle::battleState().bricks[static_cast<std::size_t>(column)];
            ASSERT_NE(target, nullptr);
            game.shoot(onScreen(game, *target).x, 80, s.height * 0.5f);
            game.frames(120);
            for (int c = 0; c < battle::kColumns; ++c) {
                const engine::Object* b = battle::battleState().bricks[static_cast<std::size_t>(c)];
                EXPECT_EQ(b == nullptr, c == column) << "brick of column " << c;
            }
        }
    }
}

}  // namespace
