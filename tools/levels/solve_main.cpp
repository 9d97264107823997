// quarvelin-levels: proves, makes and checks the puzzle levels.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "puzzle/LevelFile.h"
#include "puzzle/Solver.h"
#include "tools/levels/Generator.h"
#include "tools/levels/ShippedLevels.h"

namespace {

// Returns 2 so that a malformed command line can be told apart from work that failed, which ends
// in 1; main hands either on as the exit status.
int usage() {
    std::fprintf(stderr,
                 "usage: quarvelin-levels [--assets DIR] solve FILE...\n"
                 "       quarvelin-levels [--assets DIR] generate WORLD FROM TO [--seed S]\n"
                 "       quarvelin-levels [--assets DIR] check\n"
                 "       quarvelin-levels [--assets DIR] index\n");
    return 2;
}

// A file that cannot be opened gives an empty string and no error, which reserveShipped() relies
// on to pass over absent levels.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Goes on after a bad file, so one run reports on every file given; a single failure is enough to
// turn the result into 1.
int solve(const std::vector<std::string>& files) {
    int failures = 0;
    for (const std::string& file : files) {
        const puzzle::LevelFileResult parsed = puzzle::loadLevelFile(file, file);
        if (!parsed.grid) {
            std::printf("%s\n", parsed.error.c_str());
            ++failures;
            continue;
        }
        const puzzle::Solution s = puzzle::Solver(*parsed.grid).solve();
        if (!s.won) {
            std::printf("%s: cannot be won (%s)\n", file.c_str(), s.reason.c_str());
            ++failures;
            continue;
        }
        std::printf("%s: shortest %zu %s, fastest %.2f s %s, %d floor blocks, %zu states\n",
                    file.c_str(), s.shortest.size(), s.shortest.c_str(), s.fastestSeconds,
                    s.fastest.c_str(), s.floorBlocks, s.states);
    }
    return failures ? 1 : 0;
}

// Takes a world by number or by name, so "2" and "Main2" both give 2. The text must match exactly
// ("02" does not), and 0 means no such world, which main answers with the usage text.
int worldNumber(const std::string& w) {
    for (int k = 1; k <= levels::ShippedLevels::kWorlds; ++k)
        if (w == std::to_string(k) || w == levels::ShippedLevels::worldName(k)) return k;
    return 0;
}

// Boards of every shipped level outside `world` FROM..TO, which new ones must not repeat.
void reserveShipped(levels::Generator& g, const std::string& assets, int world, int from, int to) {
    for (int w = 1; w <= levels::ShippedLevels::kWorlds; ++w)
        for (int level = 1; level <= levels::ShippedLevels::kLevels; ++level) {
            // The files about to be replaced must not count as taken. For world 2, levels 10 to
            // 12, those three are skipped while levels 10 to 12 of the other worlds are still
            // reserved.
            if (w == world && level >= from && level <= to) continue;
            const std::string text = readAll(
                assets + "/" + puzzle::levelFileName(levels::ShippedLevels::worldName(w), level));
            std::vector<std::string> rows;
            std::istringstream in(text);
            // Only lines starting with ';' are dropped; an empty line stays as a row, so the row
            // positions below it do not shift.
            for (std::string line; std::getline(in, line);)
                if (line.empty() || line[0] != ';') rows.push_back(line);
            if (!rows.empty()) g.reserve(rows);
        }
}

// Writes each level before making the next. A failure ends the run at once, and the levels already
// written stay on disk.
int generate(const std::string& assets, int world, int from, int to, std::uint64_t seed) {
    levels::Generator g(seed);
    engine::Files files(assets);
    reserveShipped(g, assets, world, from, to);
    // Does nothing when the world's folder is already there, and throws when it cannot be made.
    std::filesystem::create_directories(assets + "/levels/puzzle/" +
                                        levels::ShippedLevels::worldName(world));
    for (int level = from; level <= to; ++level) {
        levels::MadeLevel made;
        const auto began = std::chrono::steady_clock::now();
        if (!g.make(world, level, made)) {
            std::fprintf(stderr, "%s level %d: no candidate proved within the plan\n",
                         levels::ShippedLevels::worldName(world).c_str(), level);
            return 1;
        }
        const std::string name =
            puzzle::levelFileName(levels::ShippedLevels::worldName(world), level);
        const std::string text = levels::Generator::text(made);
        if (!files.replace(name, text)) {
            std::fprintf(stderr, "%s: cannot be written\n", name.c_str());
            return 1;
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                .count();
        // Progress counts within the range: for levels 10 to 12, level 11 shows as [2/3]. The time
        // covers writing the file as well as making the level.
        std::fprintf(stderr, "[%d/%d] %s: %zu swipes, %.2f s, %d floor, %d tries, %.0f ms\n",
                     level - from + 1, to - from + 1, name.c_str(), made.solution.shortest.size(),
                     made.solution.fastestSeconds, made.solution.floorBlocks, made.tries, ms);
    }
    return 0;
}

int check(const std::string& assets, bool writeIndex) {
    const auto began = std::chrono::steady_clock::now();
    // When the index is to be written, the old one is not compared: it is about to be replaced,
    // and a stale one would otherwise block its own renewal.
    const levels::CheckReport r = levels::ShippedLevels::check(assets, !writeIndex);
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (writeIndex) {
        // One problem is enough to leave the existing index untouched, so a new index only ever
        // comes from a check that found none.
        if (!r.problems.empty()) {
            for (const std::string& p : r.problems)
                std::printf("%s\n", p.c_str());
            return 1;
        }
        const std::string name = levels::ShippedLevels::indexName();
        engine::Files files(assets);
        if (!files.replace(name, levels::ShippedLevels::indexText(r.facts))) {
            std::fprintf(stderr, "%s: cannot be written\n", name.c_str());
            return 1;
        }
        return 0;
    }
    std::printf("%s", levels::ShippedLevels::table(r.facts).c_str());
    for (const std::string& p : r.problems)
        std::printf("%s\n", p.c_str());
    std::printf("%zu levels proven in %.2f s, %zu problems\n", r.facts.size(), s,
                r.problems.size());
    return r.problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string assets = QV_ASSET_DIR;
    // The option is recognised only in front of the command. Both its words are removed so that
    // the command is again args[0].
    if (args.size() >= 2 && args[0] == "--assets") {
        assets = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return usage();
    const std::string command = args[0];
    // From here args holds the operands alone: WORLD FROM TO makes 3, and "--seed S" brings it to
    // 5.
    args.erase(args.begin());
    if (command == "solve" && !args.empty()) return solve(args);
    if (command == "check" && args.empty()) return check(assets, false);
    if (command == "index" && args.empty()) return check(assets, true);
    if (command == "generate" && (args.size() == 3 || args.size() == 5)) {
        const int world = worldNumber(args[0]);
        const int from = std::atoi(args[1].c_str()), to = std::atoi(args[2].c_str());
        // A fixed default, so runs without --seed all start the generator from the same seed.
        std::uint64_t seed = 0x51a7e11;
        if (args.size() == 5) {
            if (args[3] != "--seed") return usage();
            // Base 0 lets the prefix choose the base: "0x10" is 16, "010" is 8 and "10" is 10.
            // Text that is no number gives 0.
            seed = std::strtoull(args[4].c_str(), nullptr, 0);
        }
        // Also catches operands that are not numbers, since atoi turns them into 0: a bad FROM is
        // below 1, and a bad TO is below any valid FROM. What passes lies within 1..kLevels.
        if (!world || from < 1 || to > levels::ShippedLevels::kLevels || from > to) return usage();
        return generate(assets, world, from, to, seed);
    }
    return usage();
}
