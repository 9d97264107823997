/*
 * Checks that the buttons in the game's scene files lead somewhere. The scene names are gathered
 * from the asset folder before the tests run, and each becomes a test of its own that loads the
 * scene, collects the click bindings and asks problemOf for the reason a binding would fail. A
 * last test follows one button all the way to the scene it opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/UiWidgets.h"
#include "puzzle/PageButton.h"
#include "tests/support/GameEngine.h"

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string slurpFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every shipped scene a player can reach: the scene files that no other scene includes.
std::vector<std::string> shippedScenes() {
    const std::filesystem::path folder = std::filesystem::path(QV_ASSET_DIR) / "scenes";
    // Sets keep the names sorted, so the tests come in the same order whatever order the folder is
    // listed in.
    std::set<std::string> names, included;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        names.insert(entry.path().stem().string());
        const std::string text = slurpFile(entry.path());
        // This is a plain text search, not a JSON parse: it takes the first "include" key and
        // reads up to the next closing bracket.
        const auto at = text.find("\"include\"");
        if (at == std::string::npos) continue;
        const auto end = text.find(']', at);
        const std::string list = text.substr(at, end - at);
        // Index 10 is past the key's own quotes, which sit at 0 and 8. In "include": ["Hud"] the
        // next quote is at 12 and its partner at 16, which yields Hud.
        for (std::size_t q = list.find('"', 10); q != std::string::npos;) {
            const auto close = list.find('"', q + 1);
            if (close == std::string::npos) break;
            included.insert(list.substr(q + 1, close - q - 1));
            q = list.find('"', close + 1);
        }
    }
    std::vector<std::string> out;
    // Runs after the whole folder is read, since a scene may be included by a file listed later.
    for (const auto& n : names)
        if (!included.count(n)) out.push_back(n);
    return out;
}

// The carrier is live whenever the button is: every object switched off on the carrier's way up
// to the root also lies on the button's.
bool liveWithButton(const engine::Object& carrier, const engine::Object& button) {
    // The path holds the button itself and its ancestors. A closed panel around both button and
    // carrier is therefore accepted, as opening it wakes both, while a switched-off object above
    // the carrier alone is not.
    std::set<const engine::Object*> buttonPath;
    for (const engine::Object* o = &button; o; o = o->parent())
        buttonPath.insert(o);
    for (const engine::Object* o = &carrier; o; o = o->parent())
        if (!o->activeSelf() && !buttonPath.count(o)) return false;
    return !carrier.removed();
}

// Why the binding reaches no live handler, or empty when it does.
std::string problemOf(engine::Engine& e, const engine::Object& button,
                      const engine::HandlerBinding& binding) {
    const engine::ClassInfo* info = e.registry().find(binding.className);
    if (!info) return "no class " + binding.className;
    if (!info->handler(binding.handler))
        return binding.className + " has no handler " + binding.handler;
    // A binding with a target is judged by that object alone; a live component of the same class
    // elsewhere doesn't count.
    if (binding.target) {
        engine::Component* c = binding.target->getByClass(binding.className);
        if (c && c->enabled() && liveWithButton(*binding.target, button)) return {};
        return binding.target->name() + " carries no live " + binding.className;
    }
    for (const auto& o : e.objects()) {
        engine::Component* c = o->getByClass(binding.className);
        if (c && c->enabled() && liveWithButton(*o, button)) return {};
    }
    return "no object carries a live " + binding.className;
}

class ShippedScene : public ::testing::TestWithParam<std::string> {};

// A button whose handler has no live behaviour does nothing but log "No live ...": the player
// is stuck on the screen.
TEST_P(ShippedScene, EveryButtonReachesALiveHandler) {
    testing_support::GameEngine game;
    engine::Engine& e = *game.engine;
    std::string error;
    ASSERT_TRUE(e.loadSceneNow(GetParam(), &error)) << error;
    // Lets the scene run two frames, so the scan sees bindings and active flags as they stand
    // after start-up.
    for (int f = 0; f < 2; ++f)
        e.frame(1 / 60.f);
    int bindings = 0;
    for (const auto& o : e.objects()) {
        std::vector<engine::HandlerBinding> all;
        if (auto* b = o->get<engine::Button>()) all = b->onClick;
        if (auto* p = o->get<puzzle::PageButton>())
            all.insert(all.end(), p->onClick.begin(), p->onClick.end());
        for (const auto& binding : all) {
            ++bindings;
            EXPECT_EQ(problemOf(e, *o, binding), "") << GetParam() << ": " << o->name() << " -> "
                                                     << binding.className << "." << binding.handler;
        }
    }
    // Without this, a scene whose bindings were lost would pass with nothing checked.
    if (GetParam() != "Sandbox" && GetParam() != "Loading") {
        EXPECT_GT(bindings, 0);
    }
}

// The scene name becomes the end of the test's name, so it may hold only letters, digits and
// underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Game, ShippedScene, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& scene) { return scene.param; });

// The contact screen's Home button takes the player home.
TEST(ContactScreen, HomeButtonLeavesForHome) {
    testing_support::GameEngine game;
    engine::Engine& e = *game.engine;
    std::string error;
    ASSERT_TRUE(e.loadSceneNow("Contact", &error)) << error;
    e.frame(1 / 60.f);
    auto* home = e.find("HomeButton")->get<engine::Button>();
    ASSERT_NE(home, nullptr);
    for (const auto& binding : home->onClick)
        EXPECT_TRUE(e.callHandler(binding));
    // The handler only asks for the load; the scene changes as the frame runs.
    e.frame(1 / 60.f);
    EXPECT_EQ(e.sceneName(), "HomeScene");
}

}  // namespace
