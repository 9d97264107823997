/*
 * Tests two behaviour classes that share the CanvasPanels type, running the same tests on each by
 * class name. The main test is a table: it puts the panels, flags and time scale into a known
 * state, calls one operation by name and compares the whole state afterwards. Scene changes come a
 * frame later, so the state is read before that frame runs and the scene name after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "engine/Time.h"
#include "shell/CanvasPanels.h"
#include "tests/support/GameEngine.h"

namespace {

using testing_support::GameEngine;

// Everything an operation may change, compared as one value so that an unwanted side effect fails
// a row as well.
struct PanelState {
    float timeScale;
    bool pauseShown, loseShown, pausedFlag, lostFlag;
    friend bool operator==(const PanelState&, const PanelState&) = default;
};

// Lets GoogleTest print a state in words when a comparison fails, and in the trace of each row.
std::ostream& operator<<(std::ostream& out, const PanelState& s) {
    return out << "{scale " << s.timeScale << ", pause panel " << s.pauseShown << ", lose panel "
               << s.loseShown << ", PauseGame " << s.pausedFlag << ", LoseGame " << s.lostFlag
               << "}";
}

// The values follow the field order: time scale, pause panel, lose panel, paused flag, lost flag.
constexpr PanelState kRunning{1, false, false, false, false};
constexpr PanelState kPausedWithPanel{0, true, false, true, false};
constexpr PanelState kLost{0, false, true, false, true};

// A level scene's panels driven by one of the twin behaviours (the test's parameter).
class Panels : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // Empty targets for the scene changes, so that a load has something to find.
        for (const char* name : {"Main", "Home", "Map"})
            app.scene(name, R"({"objects": []})");
        // The win panel starts switched on, unlike the other two, so an operation that hid it
        // would be noticed.
        app.scene("Level", R"({"objects": [
            {"name": "PausePanel", "active": false}, {"name": "LosePanel", "active": false},
            {"name": "WinPanel"},
            {"name": "Panels", "components": [{"type": ")" +
                               std::string(GetParam()) + R"(", "PauseCanvas": "PausePanel",
                "LoseCanvas": "LosePanel", "WinCanvas": "WinPanel"}]}]})");
        ASSERT_EQ(app.load("Level"), "");
        panels = dynamic_cast<shell::CanvasPanels*>(app.engine->findByClass(GetParam()));
        ASSERT_NE(panels, nullptr);
    }
    // Sets the fields directly and calls no operation, so a row doesn't depend on another
    // operation working.
    void enter(const PanelState& s) const {
        app.engine->time().setTimeScale(s.timeScale);
        panels->pausePanel->setActive(s.pauseShown);
        panels->losePanel->setActive(s.loseShown);
        panels->pausedFlag = s.pausedFlag;
        panels->lostFlag = s.lostFlag;
    }
    PanelState state() const {
        return {app.engine->time().timeScale(), panels->pausePanel->activeSelf(),
                panels->losePanel->activeSelf(), panels->pausedFlag, panels->lostFlag};
    }
    bool call(const std::string& operation) const {
        return app.engine->callHandler(std::string(GetParam()) + "." + operation);
    }

    GameEngine app{GameEngine::Assets::Art};
    // Points into the loaded scene, which owns it, so it has to be fetched again after each load.
    // SetUp does both.
    shell::CanvasPanels* panels = nullptr;
};

TEST_P(Panels, EveryOperationSetsTheTimeScaleAndItsPanel) {
    const struct {
        const char* operation;
        PanelState before, after;
        const char* scene;  // loaded at the end of the frame; empty: none
    } cases[] = {
        {"ShowPause", kRunning, kPausedWithPanel, ""},
        {"HidePause", kPausedWithPanel, kRunning, ""},
        {"ShowLose", kRunning, kLost, ""},
        {"LosePause", kLost, kRunning, ""},
        {"VLX_Resume_Button", kPausedWithPanel, kRunning, ""},
        // Resuming after a loss leaves the lose panel up while the game runs.
        {"VLX_Resume_Button", kLost, {1, false, true, false, true}, ""},
        {"VLX_ReStart_Button", kPausedWithPanel, kRunning, "Main"},
        {"VLX_Goto_Scene_Home", kPausedWithPanel, kRunning, "Home"},
        {"VLX_Goto_Scene_Map", kPausedWithPanel, kRunning, "Map"},
        {"VLX_NextLevel_Button", kPausedWithPanel, kRunning, "Main"},
        {"VLX_Pause_Scene", kRunning, {0, false, false, true, false}, ""},
        // The toggle after ShowPause resumes the game; the pause panel stays up.
        {"VLX_Pause_Scene", kPausedWithPanel, {1, true, false, false, false}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " from " + ::testing::PrintToString(c.before));
        // An earlier row may have left for another scene, so Level is loaded afresh and the panels
        // pointer renewed.
        SetUp();
        enter(c.before);
        ASSERT_TRUE(call(c.operation));
        // Read before the frame below, while the Level scene and its panels are still there.
        EXPECT_EQ(state(), c.after);
        EXPECT_TRUE(panels->winPanel->activeSelf()) << "no operation touches the win panel";
        EXPECT_FALSE(panels->wonFlag);
        app.frames(1);
        // An empty name means that the row stays in Level.
        EXPECT_EQ(app.engine->sceneName(), *c.scene ? c.scene : "Level");
    }
}

TEST_P(Panels, NextLevelRaisesTheBattleLevelAndStartsItUnpaused) {
    battle::BattleManager::selectedLevel = 4;
    // Pausing first sets the time scale to 0, so the 1 at the end has to come from the next-level
    // button.
    ASSERT_TRUE(call("ShowPause"));
    ASSERT_TRUE(call("VLX_NextLevel_Button"));
    app.frames(1);
    EXPECT_EQ(battle::BattleManager::selectedLevel, 5);
    EXPECT_EQ(app.engine->sceneName(), "Main");
    EXPECT_EQ(app.engine->time().timeScale(), 1.0f);
}

TEST_P(Panels, PauseToggleTwiceLogsBothTimeScales) {
    // Drops what loading the scene logged, as the lines are compared exactly below.
    app.log.clearLines();
    ASSERT_TRUE(call("VLX_Pause_Scene"));
    EXPECT_EQ(app.engine->time().timeScale(), 0.0f);
    ASSERT_TRUE(call("VLX_Pause_Scene"));
    EXPECT_EQ(app.engine->time().timeScale(), 1.0f);
    EXPECT_EQ(app.lines(), (std::vector<std::string>{"Timescale: 0", "Timescale: 1"}));
    // The toggle works on the time scale and its flag alone; the panel that ShowPause opens stays
    // shut.
    EXPECT_FALSE(panels->pausePanel->activeSelf());
}

// The strings are the registered class names; SetUp puts them into the scene and call() into the
// handler name.
INSTANTIATE_TEST_SUITE_P(Twins, Panels, ::testing::Values("CanvasControl", "canvasloadingcontrol"));

}  // namespace
