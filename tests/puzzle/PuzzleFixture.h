/*
 * Gives puzzle tests a fixture that writes level grids, loads a small scene around them and plays
 * moves as finger drags. A test calls writeLevel, then start, then drag, swipe or play, and reads
 * the outcome through helpers such as cell, shown, material and text. The grids have to be on disk
 * before start, and the readers need the scene that start loads. The drag helpers run the engine's
 * frames themselves, as pushed input takes effect only when a frame runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Body.h"
#include "engine/Files.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "puzzle/PuzzleBall.h"
#include "puzzle/PuzzleLevelManager.h"
#include "shell/LoadingButtons.h"
#include "shell/PlayButton.h"
#include "tests/support/GameEngine.h"

namespace puzzle_test {

// A small puzzle world scene ("Puzzle") whose levels are the given grids, with the level
// manager, panels as plain objects and the ball.
class PuzzleWorldTest : public ::testing::Test {
  protected:
    testing_support::GameEngine t{testing_support::GameEngine::Assets::Bare};

    engine::Engine& engine() { return *t.engine; }

    // Level 3 of the default world goes to levels/puzzle/T/03.txt. The scene built by start names
    // world T, so a grid written for another world is not among its levels.
    void writeLevel(int level, const std::string& grid, const std::string& world = "T") {
        char name[64];
        std::snprintf(name, sizeof name, "levels/puzzle/%s/%02d.txt", world.c_str(), level);
        t.assets.write(name, grid);
    }

    // Loads the scene playing `level` (as if started from a map) with the given ball class.
    void start(int level, const std::string& ballClass = "VLX_BallController", int levels = 80) {
        // Both statics are set before the load, so that whatever the scene reads as it starts
        // already names this level.
        shell::PlayButton::startedFromMap = 1;
        puzzle::PuzzleLevelManager::playingLevel = level;
        // Only VLX_BallController is given the magnet fields. The text begins with a comma because
        // it is spliced in right after the ball's last field.
        const std::string magnet =
            ballClass == "VLX_BallController"
                ? R"(, "Magnet_Canvas": "MagnetPanel", "count_down_text": "MagnetCount")"
                : "";
        // With no gravity and a kinematic body, the ball moves only when its controller moves it.
        // Arrow and DeadEnd start inactive, so shown() is false for them until something turns
        // them on. Camera position (5, 10, -5) is above row 5, column 5 of the grid.
        t.scene("Puzzle", R"({"physics": {"gravity": [0, 0]}, "objects": [
 {"name": "World", "components": [{"type": "PuzzleWorld", "world": "T", "levels": )" +
                              std::to_string(levels) + R"(,
   "manager": "LevelManager", "ball": "Ball", "message": "Message"}]},
 {"name": "LevelManager", "components": [{"type": "ManagerLevel", "TimerBar": "Bar",
   "TimesUpText": "TimesUp", "lose_img": "Lose", "Rating_Canvas": "Rating", "WinCanvas": "WinPanel",
   "TextLevel_Win_popup": "WinTitle", "TextLevel_Playing": "Title", "TextLevel_Lose": "LoseTitle",
   "DoorIN": "DoorIN", "DoorOUT": "DoorOUT", "DoorINOUT": "DoorINOUT", "Magnet": "Magnet",
   "Spike": "Spike"}]},
 {"name": "Bar", "components": [{"type": "UiRect"}, {"type": "Image", "fill": "horizontal"}]},
 {"name": "TimesUp", "components": [{"type": "Text"}]}, {"name": "Lose"}, {"name": "Rating"}, {"name": "WinPanel"},
 {"name": "MagnetPanel"},
 {"name": "MagnetCount", "components": [{"type": "Text"}]},
 {"name": "Title", "components": [{"type": "Text"}]},
 {"name": "WinTitle", "components": [{"type": "Text"}]},
 {"name": "LoseTitle", "components": [{"type": "Text"}]},
 {"name": "Message", "components": [{"type": "Text"}]},
 {"name": "Main Camera", "position": [5, 10, -5], "components": [{"type": "Camera", "plane": "xz", "size": 8}]},
 {"name": "Hint", "components": [{"type": "PuzzleHint", "world": "World", "manager": "LevelManager",
   "ball": "Ball", "arrow": "Arrow", "deadEnd": "DeadEnd", "panels": ["WinPanel", "Lose", "Rating"]}]},
 {"name": "Arrow", "active": false, "components": [{"type": "SpriteRenderer"}]},
 {"name": "DeadEnd", "active": false},
 {"name": "Ball", "tag": "Player", "components": [
   {"type": "Body", "kind": "kinematic", "plane": "xz", "mass": 1, "gravityScale": 0},
   {"type": "CircleCollider", "radius": 0.3},
   {"type": ")" + ballClass + R"(", "speed": 120, "Ball": "Ball", "MainBall": "Ball")" +
                              magnet + R"(}]}]})");
        std::string error;
        ASSERT_TRUE(engine().loadSceneNow("Puzzle", &error)) << error;
        t.frames(2);
    }

    // Null when the scene has no Ball object; ballAt and cell need one to be there.
    puzzle::PuzzleBall* ball() {
        engine::Object* o = engine().findAny("Ball");
        return o ? o->get<puzzle::PuzzleBall>() : nullptr;
    }
    engine::Vec3 ballAt() { return engine().findAny("Ball")->transform().position(); }
    // Grid cell (row, column) the ball stands on.
    std::pair<int, int> cell() {
        // Cells are one unit wide, columns run along x and rows along negative z: a ball at x 2.9,
        // z -2.1 stands on row 2, column 3. Rounding gives the nearest cell while the ball is
        // between two.
        const engine::Vec3 p = ballAt();
        return {static_cast<int>(std::lround(-p.z)), static_cast<int>(std::lround(p.x))};
    }
    // False for a missing object, and also for one that is active itself but sits under an
    // inactive parent.
    bool shown(const std::string& name) {
        engine::Object* o = engine().findAny(name);
        return o && o->activeInHierarchy();
    }
    // A block that is not found gives "(none)", so a test can compare against that text once the
    // block is gone.
    std::string material(const std::string& block) {
        engine::Object* o = engine().find(block);
        return o ? o->get<engine::SpriteRenderer>()->material.name : "(none)";
    }
    std::string text(const std::string& name) {
        return engine().findAny(name)->get<engine::Text>()->text;
    }

    // A finger moving (dx, dy) pixels from the middle of the screen, then lifted.
    void drag(float dx, float dy) {
        // Press, move and release each get a frame of their own, so the game sees them as three
        // separate steps of one drag.
        engine().input().pushPointerDown({540, 960});
        t.frames(1);
        engine().input().pushPointerMove({540 + dx, 960 + dy});
        t.frames(1);
        engine().input().pushPointerUp({540 + dx, 960 + dy});
        t.frames(1);
    }
    // Screen y grows upwards, so 'U' adds to it. A letter other than these four drags nothing and
    // just lets the `settle` frames pass. The wait gives the ball time to come to rest before the
    // next move.
    void swipe(char direction, int settle = 40) {
        const float d = 160;
        switch (direction) {
            case 'R':
                drag(d, 0);
                break;
            case 'L':
                drag(-d, 0);
                break;
            case 'U':
                drag(0, d);
                break;
            case 'D':
                drag(0, -d);
                break;
        }
        t.frames(settle);
    }
    // Each move takes 3 frames of drag and 40 of settling, so play("RRD") runs 129 frames.
    void play(const std::string& moves) {
        for (char m : moves)
            swipe(m);
    }
};

}  // namespace puzzle_test
