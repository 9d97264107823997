#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"
#include "tests/support/BattleGame.h"
#include "tests/support/GameEngine.h"

namespace testing_support {

// A test of the game's screens as a player meets them: one headless game over a data folder the
// test fills, the taps a finger makes on it and what the screen then shows.
class ScreenTest : public ::testing::Test {
  protected:
    std::unique_ptr<GameEngine> game;

    explicit ScreenTest(GameEngine::Assets which = GameEngine::Assets::Shipped)
        : game(std::make_unique<GameEngine>(which)) {}
    explicit ScreenTest(std::unique_ptr<GameEngine> g) : game(std::move(g)) {}

    // A copy of the shipped assets whose battle has two levels: level 1 is one Fire brick of
    // 100000 hit points in the middle column, where a shot from the middle lands, so that the
    // hit points it loses tell the armed gun's damage; level 2 is a full bottom row.
    static std::unique_ptr<GameEngine> onTwoLevels(const std::string& dataDir = {}) {
        auto options = GameEngine::with(GameEngine::Assets::Copy);
        options.dataDir = dataDir;
        auto g = std::make_unique<GameEngine>(options);
        using battle_testing::levelText;
        using battle_testing::rows;
        g->assets.write("battle/levels.txt",
                        levelText(1, rows("0001000"), "100000 0") + levelText(2, rows("1111111")));
        return g;
    }

    // --- the data folder ---
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(game->engine->files().path(name), std::ios::binary) << text;
    }
    // A folder where a save file should be: it can be neither read nor written.
    void block(const std::string& name) const {
        std::filesystem::create_directory(game->engine->files().path(name));
    }
    std::string stored(const std::string& name) const {
        return game->engine->files().readText(name).value_or("<missing>");
    }

    // --- the screen ---
    void open(const std::string& scene) const {
        ASSERT_EQ(game->load(scene), "");
        game->frames(1);
    }
    // A finger's tap, and the frame after it that shows what it did.
    void tap(const std::string& name) const {
        ASSERT_TRUE(game->tap(name)) << name;
        game->frames(1);
    }
    std::string text(const std::string& name) const {
        const engine::Object* o = game->engine->findAny(name);
        const auto* t = o ? o->get<engine::Text>() : nullptr;
        return t ? t->text : "(no text " + name + ")";
    }
    std::string picture(const std::string& name) const {
        const engine::Object* o = game->engine->findAny(name);
        const auto* i = o ? o->get<engine::Image>() : nullptr;
        return i ? i->sprite.name : "(no image " + name + ")";
    }
    bool shown(const std::string& name) const { return game->shown(name) > 0; }
    // Shown, and a tap on it would do something.
    bool responds(const std::string& button) const {
        const engine::Object* o = game->engine->findAny(button);
        const auto* b = o ? o->get<engine::Button>() : nullptr;
        return b && o->activeInHierarchy() && b->interactable;
    }
};

}  // namespace testing_support
