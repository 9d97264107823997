#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The command line of `quarvelin`.
struct Flags {
    bool help = false;
    bool headless = false;
    int frames = -1;    // not given: 60 headless, until closed on the desktop
    std::string scene;  // empty: the game's first scene
    std::string inputFile;
    std::string dataDir;
    std::string logFile;
    std::uint64_t seed = 0;
    int width = 0, height = 0;  // 0: the front end's default
    std::vector<std::pair<int, std::string>> screenshots;
    std::string dumpFile;
    std::string language;          // empty: the system's (headless: English)
    bool askFirstChoices = false;  // headless: ask the first start's questions too
};

// False with a message naming the flag when the command line is wrong.
bool parseFlags(int argc, char** argv, Flags* flags, std::string* error);
std::string usage();

}  // namespace app
