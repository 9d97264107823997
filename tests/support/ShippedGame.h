#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "GameEngine.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "puzzle/PuzzleBall.h"

namespace testing_support {

// The shipped game, headless, driven as a player's finger and buttons would.
struct ShippedGame {
    testing_support::GameEngine game;
    engine::Engine& e = *game.engine;

    ShippedGame() = default;
    // With a data folder that outlives it, for a restart.
    explicit ShippedGame(const GameEngine::Options& options) : game(options) {}

    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(e.loadSceneNow(scene, &error)) << error;
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e.frame(1 / 60.f);
    }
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
    void tap(const std::string& name) {
        engine::Object* o = e.find(name);
        engine::Vec2 p;
        ASSERT_TRUE(o && e.ui().screenPointOf(*o, &p)) << name;
        e.input().pushPointerDown(p);
        frames(1);
        e.input().pushPointerUp(p);
        frames(1);
    }
    // One finger across the screen at height y, over six frames, then lifted.
    void swipe(float x1, float y, float x2) {
        engine::Input& in = e.input();
        in.pushPointerDown({x1, y});
        in.pushTouch(0, engine::TouchPhase::Began, {x1, y});
        frames(1);
        for (int s = 1; s <= 6; ++s) {
            const engine::Vec2 p{x1 + (x2 - x1) * static_cast<float>(s) / 6, y};
            in.pushPointerMove(p);
            in.pushTouch(0, engine::TouchPhase::Moved, p);
            frames(1);
        }
        in.pushPointerUp({x2, y});
        in.pushTouch(0, engine::TouchPhase::Ended, {x2, y});
        frames(1);
    }
    // The swipes of a shipped level's "; solution:" line, each left to run out.
    void play(const std::string& moves) {
        for (char m : moves) {
            const engine::Vec2 to{540.f + (m == 'R'   ? 160
                                           : m == 'L' ? -160
                                                      : 0),
                                  960.f + (m == 'U'   ? 160
                                           : m == 'D' ? -160
                                                      : 0)};
            e.input().pushPointerDown({540, 960});
            frames(1);
            e.input().pushPointerMove(to);
            frames(1);
            e.input().pushPointerUp(to);
            frames(45);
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
