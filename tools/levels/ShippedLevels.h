#pragma once

#include <string>
#include <vector>

namespace levels {

// What the solver proved of one shipped level, as the index file records it.
struct LevelFacts {
    std::string world;
    int level = 0;
    int shortest = 0;
    double fastestSeconds = 0;
    int floorBlocks = 0;
    std::string shortestMoves, fastestMoves;
};

struct CheckReport {
    std::vector<LevelFacts> facts;
    // "assets/levels/puzzle/Main2/07.txt:3:5: unknown character 'Q'", "...: cannot be won"
    std::vector<std::string> problems;
};

// The levels the game ships: every world's 80 files, each proven winnable, no two boards alike,
// and the index of their solver facts.
class ShippedLevels {
  public:
    static constexpr int kWorlds = 4;
    static constexpr int kLevels = 80;
    static constexpr double kMostSeconds = 20;
    static std::string worldName(int world);  // 1 -> "Main", 2 -> "Main2"
    static std::string indexName() { return "levels/puzzle/index.txt"; }

    // Solves levels 1..levelsPerWorld of every world below `assetDir`; with `index`, also
    // compares the index file.
    static CheckReport check(const std::string& assetDir, bool index = true,
                             int levelsPerWorld = kLevels);
    // The part of check() that solves: levels first..last of one world are there, readable,
    // won within kMostSeconds and won by their written solutions.
    static CheckReport prove(const std::string& assetDir, int world, int first, int last);
    // The part that compares: no board of levels 1..levelsPerWorld repeats an earlier one,
    // mirrored or turned.
    static std::vector<std::string> repeatedBoards(const std::string& assetDir,
                                                   int levelsPerWorld = kLevels);
    static std::string indexText(const std::vector<LevelFacts>& facts);
    static std::string indexLine(const LevelFacts& facts);
    static std::string table(const std::vector<LevelFacts>& facts);
};

}  // namespace levels
