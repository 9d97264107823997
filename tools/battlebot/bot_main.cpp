// quarvelin-battle-bot: a campaign of battle levels played by the bot through the real game, from
// no save files, with the gold each win earns spent between levels by the economy policy.
//
//   quarvelin-battle-bot --seed S [--levels A-B] [--csv FILE] [--data-dir DIR] [--tries N]
//                        [--skills once|none|ready|every=SECONDS] [--challenge] [--human]
//                        [--starter] [--log FILE] [--script FILE]
//
// Writes one CSV line per level played (to FILE, or to standard output) and a summary line to
// standard output. Exit status 0 when every level of the range was won without a loss, 1 when a
// level was lost (or the campaign stopped), 2 on a bad command line.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/HeadlessGame.h"
#include "battle/Challenge.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "tools/battlebot/Campaign.h"

namespace {

const char* const kUsage =
    "usage: quarvelin-battle-bot --seed S [--levels A-B] [--csv FILE] [--data-dir DIR]\n"
    "                            [--tries N] [--skills once|none|ready|every=S]\n"
    "                            [--challenge] [--human] [--starter] [--log FILE]\n"
    "                            [--script FILE]\n"
    "  --data-dir DIR   the player's data folder (default: a fresh one, removed afterwards)\n"
    "  --tries N        plays of a level before the campaign gives up on it (default 3)\n"
    "  --skills         each skill dropped once a battle (default), never, whenever it is\n"
    "                   usable, or again every S s\n"
    "  --challenge      plays under Challenge: a skill recharges after each use\n"
    "  --human          plays as a person: reaction time, finger-speed drags, aim error\n"
    "  --starter        buys nothing: every battle with the starter gun alone\n"
    "  --script FILE    writes the finger's events as an input script that\n"
    "                   quarvelin --headless --scene Menu --seed S --input FILE plays again\n";

// Reads a whole decimal number within lo..hi and leaves *out alone on failure. The end pointer
// must stand on the closing zero, so "12x" is refused. strtoll clamps an overflow to the largest
// long long, which lies above each hi passed in main(), so the range test refuses that too.
bool number(const std::string& text, long long lo, long long hi, long long* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Returns the exit status, so that main() can report and leave in one statement; files that cannot
// be opened for writing end this way too.
int usage(const std::string& what) {
    std::fprintf(stderr, "quarvelin-battle-bot: %s\n%s", what.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    battlebot::CampaignOptions options;
    bool seeded = false;
    bool challenge = false;
    std::string csvFile, dataDir, logFile, scriptFile;
    for (int k = 1; k < argc; ++k) {
        const std::string flag = argv[k];
        if (flag == "--help" || flag == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (flag == "--challenge") {
            challenge = true;
            continue;
        }
        if (flag == "--starter") {
            options.shopping = false;
            continue;
        }
        if (flag == "--human") {
            // As a player plays: a quarter second to react, a 0.8 s drag, 6 pixels of aim.
            options.style.reactionFrames = 15;
            options.style.dragFrames = 48;
            options.style.aimErrorPixels = 6;
            continue;
        }
        if (k + 1 >= argc) return usage(flag + " needs a value");
        const std::string value = argv[++k];
        long long n = 0;
        if (flag == "--seed") {
            if (!number(value, 0, 1LL << 62, &n)) return usage("bad seed " + value);
            options.seed = static_cast<std::uint64_t>(n);
            seeded = true;
        } else if (flag == "--levels") {
            const auto dash = value.find('-');
            long long a = 0, b = 0;
            if (dash == std::string::npos
                    ? !number(value, 1, 100, &a) || (b = a, false)
                    : !number(value.substr(0, dash), 1, 100, &a) ||
                          !number(value.substr(dash + 1), 1, 100, &b) || b < a)
                return usage("bad level range " + value + " (A-B within 1-100)");
            options.first = static_cast<int>(a);
            options.last = static_cast<int>(b);
        } else if (flag == "--csv") {
            csvFile = value;
        } else if (flag == "--data-dir") {
            dataDir = value;
        } else if (flag == "--script") {
            scriptFile = value;
        } else if (flag == "--log") {
            logFile = value;
        } else if (flag == "--tries") {
            if (!number(value, 1, 1000, &n)) return usage("bad number of tries " + value);
            options.triesPerLevel = static_cast<int>(n);
        } else if (flag == "--skills") {
            char* end = nullptr;
            const double s =
                value.rfind("every=", 0) == 0 ? std::strtod(value.c_str() + 6, &end) : -1;
            if (value == "none") {
                options.style.skills = false;
            } else if (value == "ready") {
                options.style.whenReady = true;
            } else if (value == "once") {
                options.style.skillPeriod = 0;
            } else if (s > 0 && s <= 10000 && end && *end == '\0') {
                options.style.skillPeriod = static_cast<float>(s);
            } else {
                return usage("bad skills " + value + " (once, none or every=SECONDS)");
            }
        } else {
            return usage("unknown flag " + flag);
        }
    }
    if (!seeded) return usage("--seed is required");

    // A fresh data folder of the game's own unless one is given.
    std::error_code ec;
    if (!dataDir.empty()) fs::create_directories(dataDir, ec);

    std::ofstream csv;
    std::ostream* rows = &std::cout;
    if (!csvFile.empty()) {
        csv.open(csvFile, std::ios::binary | std::ios::trunc);
        if (!csv) return usage("cannot write " + csvFile);
        rows = &csv;
    }

    std::ofstream script;
    if (!scriptFile.empty()) {
        script.open(scriptFile, std::ios::binary | std::ios::trunc);
        if (!script) return usage("cannot write " + scriptFile);
        options.script = &script;
    }

    engine::Log log;
    log.setConsole(nullptr);
    if (!logFile.empty() && !log.openFile(logFile)) return usage("cannot write " + logFile);
    app::HeadlessGame::Options game;
    if (const char* assets = std::getenv("QUARVELIN_ASSET_DIR"); assets && *assets)
        game.inAssets(assets);
    game.inData(dataDir).savingInBackground().seeded(options.seed).loggingTo(&log);
    const auto started = std::chrono::steady_clock::now();
    app::HeadlessGame headless(game);
    engine::Engine& engine = headless.engine();
    if (!engine.startupError().empty()) {
        std::fprintf(stderr, "quarvelin-battle-bot: %s\n", engine.startupError().c_str());
        return 2;
    }
    // The player's choice of rule for this run only (the data folder's settings are not written).
    if (challenge) engine.settings().set(battle::kChallengeSetting, true);
    *rows << battlebot::csvHeader() << "\n";
    const battlebot::CampaignSummary s =
        battlebot::playCampaign(engine, options, [&](const battlebot::CampaignRow& row) {
            *rows << battlebot::csvLine(row) << "\n";
            rows->flush();
        });
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "seed %llu levels %d-%d: %d won, %d lost, median stars %g, battle seconds %.1f, "
        "wall seconds %.2f (battles %.2f, median battle %.3f)%s%s\n",
        static_cast<unsigned long long>(options.seed), options.first, options.last, s.wins,
        s.losses, s.medianStars(), s.battleSeconds, wall, s.battleWallSeconds(),
        s.medianLevelWallSeconds(), s.error.empty() ? "" : "; stopped: ", s.error.c_str());
    return s.complete && s.losses == 0 ? 0 : 1;
}
