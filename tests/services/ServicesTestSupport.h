#pragma once

#include <cmath>
#include <string>

#include "../engine/TestEngine.h"
#include "app/GameClasses.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace services_test {

// A headless game with every class registered, from a fresh app, on scenes the test writes.
struct AdsGame : testing_support::TestEngine {
    AdsGame() {
        app::registerGameClasses(engine->registry());
        engine->resetStatics();
    }
    ~AdsGame() { engine->resetStatics(); }

    bool start(const std::string& name, const std::string& json) {
        scene(name, json);
        std::string error;
        const bool ok = engine->loadSceneNow(name, &error);
        if (ok) frames(1);
        return ok;
    }
    void seconds(double s) const { frames(static_cast<int>(std::lround(s * 60))); }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log.lines())
            if (l == line) ++n;
        return n;
    }
    // Objects of that name in the scene that are shown and not on their way out.
    int shown(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine->objects())
            if (o->name() == name && o->activeInHierarchy() && !o->removed()) ++n;
        return n;
    }
};

}  // namespace services_test
