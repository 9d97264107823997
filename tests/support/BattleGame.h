#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "tests/support/GameEngine.h"

namespace battle_testing {

// One level record in the text of assets/battle/levels.txt; `grid` is the ten rows, top first.
inline std::string levelText(int number, const std::vector<std::string>& grid,
                             const std::string& tough = "30 1",
                             const std::string& timing = "1000 300 100 200",
                             const std::string& counts = "0 0 0 0 0") {
    std::string t = "level " + std::to_string(number) + "\ncounts " + counts + "\n";
    if (number <= 20) t += "reward 1 1000 1\n";
    t += "tough " + tough + "\ntiming " + timing + "\n";
    for (const auto& row : grid)
        t += row + "\n";
    return t;
}

inline std::vector<std::string> rows(const std::string& bottom,
                                     const std::string& second = "0000000") {
    std::vector<std::string> g(8, "0000000");
    g.push_back(second);
    g.push_back(bottom);
    return g;
}

// The whole game over the shipped battle scene and art, headless and silent, with a level file
// of the test's own (or the shipped one) and a fresh data folder.
struct BattleGame : testing_support::GameEngine {
    explicit BattleGame(const std::string& levels = {}, bool backgroundSaves = false)
        : GameEngine(battleAssets(backgroundSaves)) {
        if (!levels.empty()) assets.write("battle/levels.txt", levels);
    }

    // Loads "Battle" at once; the reason it was refused otherwise.
    std::string load(const std::string& scene = "Battle") const { return GameEngine::load(scene); }
    bool loggedPrefix(const std::string& prefix) const {
        for (const auto& l : log.lines())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::string file(const std::string& name) const {
        return engine->files().readText(name).value_or("<missing>");
    }
    bool shown(const std::string& name) const {
        engine::Object* o = engine->findAny(name);
        return o && o->activeInHierarchy();
    }
    // Holds the finger at screen point (x, y) for `hold` frames and lets go.
    void shoot(float x, int hold, float y = 1000) const {
        engine->input().pushPointerMove({x, y});
        engine->input().pushPointerDown({x, y});
        frames(hold);
        engine->input().pushPointerUp({x, y});
        frames(1);
    }

  private:
    static Options battleAssets(bool backgroundSaves) {
        Options options = with(Assets::Bare);
        options.folders = {"sprites", "sounds", "battle", "scenes"};
        options.backgroundSaves = backgroundSaves;
        return options;
    }
};

}  // namespace battle_testing
