#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

// Recorded play, kept beside what it led to: each folder of tests/replays holds an input script
// (`input.txt`), the flags the game plays it with (`flags`), the scene's end state as `--dump`
// writes it (`dump.txt`) and every file the run leaves in its data folder (`data/`). The game
// plays each script again; a change in play shows as a difference of these texts, and
// scripts/replays writes them anew for a change that is meant (docs/architecture.md, "Recorded
// replays").
namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(QV_SOURCE_DIR) / "tests" / "replays";

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// Where two texts part, as a reader wants it: the lines taken out (-) and put in (+) by the
// shortest edit, the first stretch of them with three lines around, and how many in all. Empty
// when the texts are the same.
std::string difference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return {};
    const std::vector<std::string> a = linesOf(expected), b = linesOf(actual);
    const std::size_t n = a.size(), m = b.size();
    if (n * m > 16'000'000) return "the texts differ (too long to compare line by line)\n";
    // common[i][j]: the longest run of lines a[i..] and b[j..] share, in order.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<std::string> edit;  // every line of both, marked ' ', '-' or '+'
    std::size_t i = 0, j = 0, removed = 0, added = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            edit.push_back("  " + a[i++]);
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            edit.push_back("+ " + b[j++]);
            ++added;
        } else {
            edit.push_back("- " + a[i++]);
            ++removed;
        }
    }
    if (removed + added == 0) return "the same lines, other line ends\n";
    std::size_t first = 0;
    while (edit[first][0] == ' ')
        ++first;
    std::size_t last = first;
    while (last + 1 < edit.size() && edit[last + 1][0] != ' ')
        ++last;
    std::ostringstream out;
    out << removed << " lines out, " << added << " in; the first change:\n";
    for (std::size_t k = first < 3 ? 0 : first - 3; k < std::min(edit.size(), last + 4); ++k)
        out << edit[k] << "\n";
    return out.str();
}

// Every regular file below `root`, by its name relative to it, with its text.
std::map<std::string, std::string> filesBelow(const fs::path& root) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; it != end; it.increment(ec))
        if (it->is_regular_file()) files[fs::relative(it->path(), root).string()] = slurp(*it);
    return files;
}

std::vector<std::string> replays() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kReplays, ec))
        if (entry.is_directory() && fs::exists(entry.path() / "input.txt"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Replay : public ::testing::TestWithParam<std::string> {};

// The game given the recorded script alone ends in the recorded scene and save files.
TEST_P(Replay, PlaysAsRecorded) {
    const fs::path folder = kReplays / GetParam();
    testing_support::TempDir run;
    const std::string data = run.file("data"), dump = run.file("dump.txt");
    fs::create_directories(data);
    std::vector<std::string> args = words(slurp(folder / "flags"));
    const std::string shown = "tests/replays/" + GetParam();
    ASSERT_FALSE(args.empty()) << shown << "/flags gives no flags";
    args.insert(args.begin(), "--headless");
    for (const std::string& extra : {std::string("--input"), (folder / "input.txt").string(),
                                     std::string("--data-dir"), data, std::string("--dump"), dump})
        args.push_back(extra);
    const testing_support::GameRun game = testing_support::runQuarvelin(args);
    ASSERT_EQ(game.status, 0)
        << "the end of what it printed:\n"
        << game.output.substr(game.output.size() - std::min<std::size_t>(game.output.size(), 4000));

    const std::string regenerate =
        "\nIf the change in play is meant, scripts/replays writes the goldens anew.";
    if (const std::string d = difference(slurp(folder / "dump.txt"), slurp(dump)); !d.empty())
        ADD_FAILURE() << shown << "/dump.txt, the scene's end state: " << d << regenerate;
    const auto expected = filesBelow(folder / "data"), actual = filesBelow(data);
    for (const auto& [name, text] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            ADD_FAILURE() << shown << "/data/" << name << " was not written" << regenerate;
        else if (const std::string d = difference(text, found->second); !d.empty())
            ADD_FAILURE() << shown << "/data/" << name << ": " << d << regenerate;
    }
    for (const auto& [name, text] : actual)
        EXPECT_TRUE(expected.count(name)) << shown << ": the run also wrote " << name << ": "
                                          << text.substr(0, 200) << regenerate;
}

// A test name of the folder's: letters and digits, the rest as '_'.
std::string testName(const ::testing::TestParamInfo<std::string>& param) {
    std::string name = param.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Recorded, Replay, ::testing::ValuesIn(replays()), testName);

}  // namespace
