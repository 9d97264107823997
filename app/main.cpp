#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/Desktop.h"
#include "app/Flags.h"
#include "app/GameClasses.h"
#include "app/Headless.h"
#include "engine/Engine.h"
#include "engine/Language.h"
#include "engine/Settings.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    app::Flags flags;
    std::string error;
    if (!app::parseFlags(argc, argv, &flags, &error)) {
        std::fprintf(stderr, "quarvelin: %s\n\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (flags.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }

    engine::Log log;
    if (!flags.logFile.empty() && !log.openFile(flags.logFile)) {
        std::fprintf(stderr, "quarvelin: cannot write the log file %s\n", flags.logFile.c_str());
        return 2;
    }
    engine::EngineConfig config;
    if (const char* assets = std::getenv("QUARVELIN_ASSET_DIR"); assets && *assets)
        config.assetDir = assets;
    config.headless = flags.headless;
    // A desktop start shows its first frame before it waits for the sound library and device.
    config.audioAfterFirstFrame = !flags.headless;
    config.dataDir = flags.dataDir;
    config.seed = flags.seed;
    config.backgroundSaves = true;  // a frame that saves does not wait for the disk
    config.log = &log;
    // A run from a script speaks English and asks nothing unless told, so that it plays the same
    // on every machine; a player's start takes the system's language and asks once.
    config.systemLanguage = !flags.language.empty() ? flags.language
                            : flags.headless        ? std::string("en")
                                                    : engine::systemLanguage();
    config.askFirstChoices = !flags.headless || flags.askFirstChoices;
    engine::Engine engine(config);
    app::registerGameClasses(engine.registry());
    const std::string scene = flags.scene.empty() ? app::kFirstScene : flags.scene;

    if (flags.headless) {
        if (!engine.startupError().empty()) return 2;
        app::HeadlessOptions options;
        options.frames = flags.frames < 0 ? 60 : flags.frames;
        options.scene = scene;
        options.inputFile = flags.inputFile;
        options.screenshots = flags.screenshots;
        options.dumpFile = flags.dumpFile;
        if (flags.width > 0) {
            options.width = flags.width;
            options.height = flags.height;
        }
        return app::runHeadless(engine, options);
    }
    app::DesktopOptions options;
    options.startScene = scene;
    options.started = started;
    options.frames = flags.frames < 0 ? 0 : flags.frames;
    options.softwareRenderer =
        app::softwareRendererWanted(engine.settings().getString("renderer", "auto"));
    if (flags.width > 0) {
        options.width = flags.width;
        options.height = flags.height;
    }
    return app::runDesktop(engine, options);
}
