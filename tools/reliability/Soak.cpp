// Random fingers on every scene of the game, for a fixed number of frames:
//
//   quarvelin-soak FRAMES [SEED]
//
// Every scene is loaded in turn and played with FRAMES frames of random input (taps on the
// buttons in view, swipes, presses anywhere), following wherever the buttons lead. Then each
// scene must be one the player can leave by its buttons. In a sanitizer build any report ends
// the run; in a release build the resident memory after a second round of all the scenes must
// not have grown past the first round's by more than a few pages' worth.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"

namespace {

namespace fs = std::filesystem;

// The screens a player reaches, and the engine's example scene.
const std::vector<std::string> kScenes{"HomeScene", "Home",    "GameMode", "Map",
                                       "Menu",      "Main",    "Main2",    "Main3",
                                       "Main4",     "Loading", "Contact",  "Sandbox"};
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWidth = 540, kHeight = 960;

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The soak's data folder, removed with all it holds once the game that used it has gone.
struct SoakFolder {
    std::string path = fresh();
    SoakFolder() = default;
    SoakFolder(const SoakFolder&) = delete;
    SoakFolder& operator=(const SoakFolder&) = delete;
    ~SoakFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Its contact form posts to a port where nothing listens: refused at once.
    static std::string fresh() {
        std::string pattern = (fs::temp_directory_path() / "quarvelin-soak-XXXXXX").string();
        std::string dir = ::mkdtemp(pattern.data()) ? pattern : "/tmp/quarvelin-soak";
        std::ofstream(dir + "/settings.json")
            << R"({"contact_form_url": "http://127.0.0.1:9/formResponse"})";
        return dir;
    }
};

struct Soak {
    SoakFolder data;
    app::HeadlessGame game;
    engine::Engine* const engine = &game.engine();
    engine::Random random;
    long frames = 0;
    long taps = 0, swipes = 0, presses = 0;

    explicit Soak(std::uint64_t seed)
        : game(app::HeadlessGame::Options().inData(data.path).seeded(seed).onScreen(
              {kWidth, kHeight})),
          random(seed) {}

    void frame() {
        engine->frame(kFrame);
        ++frames;
    }
    float uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(random.next() >> 40) / float(1 << 24);
    }
    std::vector<engine::Object*> buttons() const {
        std::vector<engine::Object*> out;
        for (const auto& o : engine->objects())
            if (o->activeInHierarchy() && o->get<engine::Button>()) out.push_back(o.get());
        return out;
    }
    bool tapButton() {
        const auto list = buttons();
        if (list.empty()) return false;
        engine::Vec2 at;
        engine::Object* b = list[static_cast<std::size_t>(random.range(0, int(list.size())))];
        if (!engine->ui().screenPointOf(*b, &at)) return false;
        game.press(at);
        frame();
        game.lift(at);
        ++taps;
        return true;
    }
    void swipe() {
        engine::Vec2 from{uniform(0, kWidth), uniform(0, kHeight)};
        const engine::Vec2 to{uniform(0, kWidth), uniform(0, kHeight)};
        const int steps = random.range(1, 12);
        game.press(from);
        for (int i = 1; i <= steps; ++i) {
            frame();
            const float t = float(i) / float(steps);
            const engine::Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            game.move(p);
        }
        game.lift(to);
        ++swipes;
    }
    void press() {
        const engine::Vec2 p{uniform(-20, kWidth + 20), uniform(-20, kHeight + 20)};
        game.press(p);
        frame();
        game.lift(p);
        ++presses;
    }

    bool load(const std::string& scene) {
        std::string error;
        if (engine->loadSceneNow(scene, &error)) return true;
        std::fprintf(stderr, "%s did not load: %s\n", scene.c_str(), error.c_str());
        return false;
    }

    // Random play from a scene, wherever it leads.
    bool play(const std::string& scene, long count) {
        if (!load(scene)) return false;
        const long end = frames + count;
        while (frames < end) {
            const int pick = random.range(0, 100);
            if (pick < 8) {
                tapButton();
            } else if (pick < 12) {
                swipe();
            } else if (pick < 16) {
                press();
            }
            frame();
        }
        return true;
    }

    // True when some taps of the scene's buttons (or its own timers) lead to another scene.
    bool canLeave(const std::string& scene) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (!load(scene)) return false;
            for (int step = 0; step < 8; ++step) {
                for (int i = 0; i < 40; ++i)
                    frame();
                if (engine->sceneName() != scene) return true;
                tapButton();
                frame();
                if (engine->sceneName() != scene) return true;
            }
            for (int i = 0; i < 240; ++i)
                frame();
            if (engine->sceneName() != scene) return true;
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const long perScene = argc > 1 ? std::atol(argv[1]) : 3000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    Soak soak(seed);
    int failed = 0;
    long firstRound = 0;
    for (int round = 1; round <= 2; ++round) {
        for (const std::string& scene : kScenes)
            if (!soak.play(scene, perScene / 2)) ++failed;
        if (round == 1) firstRound = residentKiB();
    }
    const long secondRound = residentKiB();
    std::vector<std::string> stuck;
    // The engine's example scene is a dead end by design: it is reached only with --scene.
    for (const std::string& scene : kScenes)
        if (scene != "Sandbox" && !soak.canLeave(scene)) stuck.push_back(scene);
    for (const std::string& scene : stuck) {
        std::fprintf(stderr, "cannot leave %s by its buttons\n", scene.c_str());
        ++failed;
    }
    const long grown = secondRound - firstRound;
#if defined(__SANITIZE_ADDRESS__)
    const bool checkMemory = false;  // the sanitizer's quarantine grows by design
#else
    const bool checkMemory = true;
#endif
    // A few pages of caches settling are fine; a leak per frame over thousands of frames is not.
    const long allowedKiB = 2048;
    if (checkMemory && grown > allowedKiB) {
        std::fprintf(stderr, "resident memory grew by %ld KiB over the second round\n", grown);
        ++failed;
    }
    std::printf(
        "%zu scenes, %ld frames (%ld button taps, %ld swipes, %ld presses); resident "
        "%ld KiB after round 1, %ld KiB after round 2 (%+ld KiB%s); %zu scenes stuck\n",
        kScenes.size(), soak.frames, soak.taps, soak.swipes, soak.presses, firstRound, secondRound,
        grown, checkMemory ? "" : ", not checked under the sanitizers", stuck.size());
    return failed == 0 ? 0 : 1;
}
