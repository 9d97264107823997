/*
 * Checks the shipped level files by solving them and gathers facts about the winnable ones and a
 * list of problems. check() runs prove() world by world, then repeatedBoards() across all worlds,
 * and last compares the index file with text built from the facts just found. Problems are
 * collected rather than stopping the run, so one pass reports them all. The index and the printed
 * table share one line format.
 */
#include "tools/levels/ShippedLevels.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "puzzle/LevelFile.h"
#include "puzzle/Solver.h"
#include "tools/levels/Generator.h"

namespace levels {

using puzzle::Solution;
using puzzle::Solver;

namespace {

// Both the index and the table use this, so a change here makes an index written earlier differ in
// check(). World Main, level 7, 5 swipes and 3.2 seconds start the line as "Main  07   5   3.20".
// snprintf cuts a line at 255 characters.
std::string format(const LevelFacts& f) {
    char line[256];
    std::snprintf(line, sizeof line, "%-5s %02d %3d %6.2f %3d %s %s", f.world.c_str(), f.level,
                  f.shortest, f.fastestSeconds, f.floorBlocks, f.shortestMoves.c_str(),
                  f.fastestMoves.c_str());
    return line;
}

// The "; solution: " comment of a level's text, or empty.
std::string solutionLine(const std::string& text) {
    // The prefix is the one Generator::text() writes, and 12 is its length; the three must change
    // together. The first such line wins.
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("; solution: ", 0) == 0) return line.substr(12);
    return {};
}

// Lines starting with a semicolon are comments and would otherwise become part of the board's
// canonical form.
std::vector<std::string> gridRows(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line))
        if (line.empty() || line[0] != ';') rows.push_back(line);
    return rows;
}

}  // namespace

std::string ShippedLevels::worldName(int world) {
    return world == 1 ? "Main" : "Main" + std::to_string(world);
}

// Facts are appended in order of world and level, the order the index text depends on.
CheckReport ShippedLevels::check(const std::string& assetDir, bool index, int levelsPerWorld) {
    CheckReport report;
    for (int w = 1; w <= kWorlds; ++w) {
        CheckReport world = prove(assetDir, w, 1, levelsPerWorld);
        report.facts.insert(report.facts.end(), world.facts.begin(), world.facts.end());
        report.problems.insert(report.problems.end(), world.problems.begin(), world.problems.end());
    }
    for (std::string& problem : repeatedBoards(assetDir, levelsPerWorld))
        report.problems.push_back(std::move(problem));
    // The comparison is of the whole text, byte for byte. A level that is missing or cannot be won
    // has no fact, so it shows up here as a difference as well. The index must also cover the same
    // levelsPerWorld as this call.
    if (index) {
        std::ifstream in(assetDir + "/" + indexName(), std::ios::binary);
        std::stringstream text;
        // A failed open leaves the stream in a failed state that is tested after the copy; an
        // empty file opens well and is reported as differing instead.
        text << in.rdbuf();
        if (!in)
            report.problems.push_back("assets/" + indexName() + ": missing");
        else if (text.str() != indexText(report.facts))
            report.problems.push_back("assets/" + indexName() +
                                      ": differs from what the solver finds (run "
                                      "quarvelin-levels index)");
    }
    return report;
}

std::vector<std::string> ShippedLevels::repeatedBoards(const std::string& assetDir,
                                                       int levelsPerWorld) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> boards;  // canonical form -> first file
    for (int w = 1; w <= kWorlds; ++w)
        for (int level = 1; level <= levelsPerWorld; ++level) {
            const std::string name = puzzle::levelFileName(worldName(w), level);
            const std::string shown = "assets/" + name;
            std::ifstream in(assetDir + "/" + name, std::ios::binary);
            // Missing and unreadable levels are skipped quietly, since prove() already reports
            // them.
            if (!in) continue;
            std::stringstream text;
            text << in.rdbuf();
            if (!puzzle::parseLevel(text.str(), shown).grid) continue;
            // emplace() keeps the first file under each form, so a third copy is also reported
            // against the first one and not the second.
            const auto [at, fresh] =
                boards.emplace(Generator::canonical(gridRows(text.str())), shown);
            if (!fresh)
                problems.push_back(shown + ": the same board as " + at->second +
                                   ", mirrored or turned");
        }
    return problems;
}

// A level that is missing, does not parse or cannot be won gives a problem and no fact. One that
// is too slow, or whose written solution fails, gives a problem and still a fact, because the
// solver's own numbers hold.
CheckReport ShippedLevels::prove(const std::string& assetDir, int w, int first, int last) {
    CheckReport report;
    for (int level = first; level <= last; ++level) {
        const std::string name = puzzle::levelFileName(worldName(w), level);
        const std::string shown = "assets/" + name;
        std::ifstream in(assetDir + "/" + name, std::ios::binary);
        if (!in) {
            report.problems.push_back(shown + ": missing");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        puzzle::LevelFileResult parsed = puzzle::parseLevel(text.str(), shown);
        if (!parsed.grid) {
            report.problems.push_back(parsed.error);
            continue;
        }
        const Solver solver(*parsed.grid);
        const Solution s = solver.solve();
        if (!s.won) {
            report.problems.push_back(shown + ": cannot be won (" + s.reason + ")");
            continue;
        }
        if (s.fastestSeconds > kMostSeconds) {
            char why[96];
            std::snprintf(why, sizeof why, ": the fastest win takes %.2f s, over %.0f s",
                          s.fastestSeconds, kMostSeconds);
            report.problems.push_back(shown + why);
        }
        std::string why;
        const std::string written = solutionLine(text.str());
        // The written solution is played as it stands and need not match the solver's shortest or
        // fastest one; a different winning path passes.
        if (!solver.wins(written, &why))
            report.problems.push_back(shown + ": its solution '" + written +
                                      "' does not win: " + why);
        report.facts.push_back({worldName(w), level, static_cast<int>(s.shortest.size()),
                                s.fastestSeconds, s.floorBlocks, s.shortest, s.fastest});
    }
    return report;
}

std::string ShippedLevels::indexLine(const LevelFacts& facts) {
    return format(facts);
}

std::string ShippedLevels::indexText(const std::vector<LevelFacts>& facts) {
    // The heading starts with a semicolon like the comments in level files. It is part of the
    // compared text, so rewording it also calls for a new index.
    std::string s = "; world level shortest-swipes fastest-seconds floor-blocks shortest fastest\n";
    for (const LevelFacts& f : facts)
        s += format(f) + "\n";
    return s;
}

std::string ShippedLevels::table(const std::vector<LevelFacts>& facts) {
    std::string s = "world lv swp   time flr shortest fastest\n";
    for (const LevelFacts& f : facts)
        s += format(f) + "\n";
    return s;
}

}  // namespace levels
