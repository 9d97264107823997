#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "puzzle/PuzzleBall.h"
#include "tests/support/GameEngine.h"

namespace testing_support {

// The shipped game, headless, driven as a player's finger and buttons would.
struct ShippedGame {
    // Default options make the engine read the shipped asset folder itself, so scenes cannot be
    // written through this app.
    testing_support::GameEngine game;
    // Refers to the engine that `game` owns. Members are initialised in declaration order, so this
    // has to stay below it.
    engine::Engine& e = *game.engine;

    ShippedGame() = default;
    // With a data folder that outlives it, for a restart.
    explicit ShippedGame(const GameEngine::Options& options) : game(options) {}

    void load(const std::string& scene) {
        ASSERT_EQ(game.load(scene), "");
        frames(1);
    }
    void frames(int n) { game.frames(n); }
    bool shown(const std::string& name) {
        engine::Object* o = e.findAny(name);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& name) {
        engine::Object* o = e.findAny(name);
        auto* t = o ? o->get<engine::Text>() : nullptr;
        return t ? t->text : "(no text " + name + ")";
    }
    std::string sprite(const std::string& name) {
        engine::Object* o = e.findAny(name);
        auto* i = o ? o->get<engine::Image>() : nullptr;
        return i ? i->sprite.name : "(no image " + name + ")";
    }
    // Presses a button as the finger would: its bindings, then the frame ends.
    void press(const std::string& button) {
        engine::Object* o = e.find(button);
        ASSERT_NE(o, nullptr) << button << " is not shown";
        for (const auto& binding : o->get<engine::Button>()->onClick)
            ASSERT_TRUE(e.callHandler(binding)) << button;
        frames(1);
    }
    // Press and release over an object of the world, as a finger would.
    void tap(const std::string& name) { ASSERT_TRUE(game.tap(name)) << name; }
    // One finger across the screen at height y, over six frames, then lifted.
    void swipe(float x1, float y, float x2) { game.swipe(x1, y, x2); }
    // The swipes of a shipped level's "; solution:" line, each left to run out.
    void play(const std::string& moves) {
        for (char m : moves) {
            swipeBall(e, m);
            frames(44);
            while (e.findAny("Ball")->get<puzzle::PuzzleBall>()->magnetHolding == 1)
                frames(1);
        }
    }
    static std::string solution(const std::string& world, int level) {
        char name[64];
        std::snprintf(name, sizeof name, "/levels/puzzle/%s/%02d.txt", world.c_str(), level);
        std::ifstream in(std::string(QV_ASSET_DIR) + name);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("; solution: ", 0) == 0) return line.substr(12);
        return {};
    }
};

}  // namespace testing_support
