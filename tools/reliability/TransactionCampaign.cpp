// The game's saves of several files under attack, run by the suite (tests/CMakeLists.txt) and
// by hand, for each transaction KIND (buy, step, levelup, unlock, win;
// tools/reliability/Transactions.h):
//
//   quarvelin-transaction-campaign points KIND DIR     kill -9 before every system call of the
//                                                      transaction (each open, write, fsync,
//                                                      close, rename and unlink), one run each
//   quarvelin-transaction-campaign random KIND DIR N   N kills -9 at random moments of a game
//                                                      making the transaction again and again
//   quarvelin-transaction-campaign faults KIND DIR [E] EIO, ENOSPC and EROFS (or only E) at
//                                                      every open, write, fsync, rename and
//                                                      unlink of it
//   quarvelin-transaction-campaign held KIND DIR       kill -9 once the frame has made the
//                                                      transaction (the game reads the new
//                                                      files) and the writer thread, held at
//                                                      its first system call, has not touched
//                                                      the disk: the restart finds the old files
//
// After each, the next start must find the battle's files exactly as they were or exactly as the
// transaction leaves them (no free gun, no price paid for nothing, no half reward, no torn file),
// and no temporary file or journal left; after a fault, what the screen said (a note under the
// button, a line on the win panel) must be what the files hold, in that run and the next.
//
// "run KIND DIR ASSETS AT", "loop KIND DIR ASSETS" and "hold KIND DIR ASSETS" are the parts run
// in child processes, forked from a zygote (Zygote.h) rather than exec'ing this program for each.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HeldWriter.h"
#include "Transactions.h"
#include "Zygote.h"
#include "engine/Files.h"

namespace {

namespace fs = std::filesystem;
using reliability::Kind;
using reliability::State;

// "background" after the arguments: the game saves on its writer thread, as shipped.
bool background = false;

std::string assetsOf(const std::string& dir) {
    return dir + "/assets";
}
std::string dataOf(const std::string& dir) {
    return dir + "/data";
}

// Puts the files of `state` in place, by plain writes, while no game runs.
void reset(const std::string& dataDir, const State& state) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::Files files(dataDir);
    for (const auto& [name, text] : state)
        files.replace(name, text);
}

// The child of `points`: the transaction, killed before system call number `at`.
int run(Kind kind, const std::string& dataDir, const std::string& assetDir, int at) {
    reliability::Game game(dataDir, assetDir, background);
    if (!game.prepare(kind)) return 2;
    auto calls = std::make_shared<int>(0);
    game.engine->files().setOps(engine::FileOps::posixAfter([calls, at](const char*) {
        if ((*calls)++ == at) ::raise(SIGKILL);
        return 0;
    }));
    return game.perform(kind) ? 0 : 3;
}

// The child of `random`: the transaction from its first state, again and again, until killed.
// The return to the first state is itself one save, so a kill in it leaves one of the two too.
int loop(Kind kind, const std::string& dataDir, const std::string& assetDir) {
    reliability::Game game(dataDir, assetDir, background);
    const State first = reliability::before(kind), last = reliability::after(kind);
    // The shop and the collection read the files at each press; a battle is won once.
    if (kind != Kind::Win && !game.prepare(kind)) return 2;
    const std::string ready = "ready\n";
    if (::write(1, ready.data(), ready.size()) < 0) return 1;
    for (;;) {
        if (game.engine->files().commit(reliability::changesTo(first, last)) !=
            engine::Files::Commit::Saved)
            return 4;
        if (!(kind == Kind::Win ? game.prepare(kind) : game.choose(kind))) return 2;
        if (!game.perform(kind)) return 3;
        const std::string done = "done\n";
        if (::write(1, done.data(), done.size()) < 0) return 1;
    }
}

int hold(Kind kind, const std::string& dataDir, const std::string& assetDir);

// The parts a child runs, forked by the campaign's zygote: "run KIND DIR ASSETS AT",
// "loop KIND DIR ASSETS" and "hold KIND DIR ASSETS", as main reads them.
int childMain(const std::vector<std::string>& args) {
    Kind kind = Kind::Buy;
    bool known = false;
    if (args.size() > 1)
        if (const auto named = reliability::kindNamed(args[1])) {
            kind = *named;
            known = true;
        }
    if (!known) return 2;
    if (args.size() == 5 && args[0] == "run")
        return run(kind, args[2], args[3], std::atoi(args[4].c_str()));
    if (args.size() == 4 && args[0] == "loop") return loop(kind, args[2], args[3]);
    if (args.size() == 4 && args[0] == "hold") return hold(kind, args[2], args[3]);
    return 2;
}

// What the tally of a campaign counts.
struct Tally {
    int runs = 0, olds = 0, news = 0, freeGoods = 0, paidForNothing = 0, partial = 0, torn = 0,
        left = 0, wrongWords = 0;
    bool failed() const {
        return freeGoods + paidForNothing + partial + torn + left + wrongWords > 0 ||
               olds + news != runs;
    }
    void print(const char* what, Kind kind, double seconds) const {
        std::printf(
            "%s %s%s: %d runs in %.1f s; old state %d, new state %d; %d free goods, %d paid for "
            "nothing, %d partial rewards, %d torn files, %d temporaries or journals left, %d "
            "screens that said otherwise\n",
            what, reliability::nameOf(kind), background ? " (saves in the background)" : "", runs,
            seconds, olds, news, freeGoods, paidForNothing, partial, torn, left, wrongWords);
    }
};

// A start on the folder, then the files it leaves: one of the two states, nothing left over.
void check(Tally& t, Kind kind, const std::string& dir, const std::string& what,
           std::optional<bool> claimedNew = std::nullopt) {
    { reliability::Game start(dataOf(dir), assetsOf(dir)); }
    const State found = reliability::onDisk(dataOf(dir));
    const reliability::Verdict v = reliability::judge(kind, found);
    ++t.runs;
    if (v.whole) (v.isNew ? t.news : t.olds) += 1;
    t.freeGoods += v.freeGoods;
    t.paidForNothing += v.paidForNothing;
    t.partial += v.partialReward;
    t.torn += v.torn;
    const int left = reliability::leftovers(dataOf(dir));
    t.left += left > 0;
    const bool wrong = claimedNew && v.whole && *claimedNew != v.isNew;
    t.wrongWords += wrong;
    if (!v.whole || left > 0 || wrong)
        std::fprintf(stderr, "%s: %s; %d left over%s\n", what.c_str(),
                     reliability::describe(found).c_str(), left,
                     wrong ? "; the screen said otherwise" : "");
}

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool prepareFolder(const std::string& dir) {
    fs::remove_all(dir);
    fs::create_directories(dataOf(dir));
    return reliability::writeAssets(assetsOf(dir));
}

int points(Kind kind, const std::string& dir) {
    // Before this campaign makes any game of its own (each check is a start).
    reliability::Zygote zygote(childMain);
    if (!prepareFolder(dir)) return 2;
    const auto started = std::chrono::steady_clock::now();
    Tally t;
    for (int at = 0;; ++at) {
        reset(dataOf(dir), reliability::before(kind));
        const auto child = zygote.start(
            {"run", reliability::nameOf(kind), dataOf(dir), assetsOf(dir), std::to_string(at)});
        ::close(child.out);
        const int status = zygote.wait(child.pid);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            std::fprintf(stderr, "call %d: the game ended with status %d\n", at, status);
            return 1;
        }
        check(t, kind, dir, "killed before call " + std::to_string(at),
              killed ? std::nullopt : std::optional<bool>(true));
        if (!killed) break;  // past the last call: the whole transaction ran
    }
    t.print("kill -9 before every call,", kind, since(started));
    return t.failed() || t.news == 0 || t.olds == 0 ? 1 : 0;
}

int random(Kind kind, const std::string& dir, int kills) {
    reliability::Zygote zygote(childMain);
    if (!prepareFolder(dir)) return 2;
    reset(dataOf(dir), reliability::before(kind));
    std::mt19937 rng(20231 + static_cast<unsigned>(kind));
    const auto started = std::chrono::steady_clock::now();
    Tally t;
    long transactions = 0;
    // How long a round (the return to the old state and the transaction) takes here: a game is
    // let run three, and the kills then land anywhere in the first two rounds.
    double round = 0;
    {
        const auto [child, out] =
            zygote.start({"loop", reliability::nameOf(kind), dataOf(dir), assetsOf(dir)});
        FILE* from = ::fdopen(out, "r");
        char line[32];
        std::fgets(line, sizeof line, from);
        const auto ready = std::chrono::steady_clock::now();
        for (int n = 0; n < 3 && std::fgets(line, sizeof line, from); ++n)
            ++transactions;
        round = since(ready) / 3;
        ::kill(child, SIGKILL);
        zygote.wait(child);
        std::fclose(from);
        check(t, kind, dir, "the first kill");
    }
    const auto longest = static_cast<unsigned>(2 * round * 1e6) + 1;
    for (int k = 1; k < kills; ++k) {
        const auto [child, out] =
            zygote.start({"loop", reliability::nameOf(kind), dataOf(dir), assetsOf(dir)});
        FILE* from = ::fdopen(out, "r");
        char line[32];
        if (!std::fgets(line, sizeof line, from)) {
            std::fprintf(stderr, "kill %d: the game did not start\n", k);
            ::kill(child, SIGKILL);
            zygote.wait(child);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % longest));
        ::kill(child, SIGKILL);
        const int status = zygote.wait(child);
        while (std::fgets(line, sizeof line, from))
            ++transactions;
        std::fclose(from);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "kill %d: the game ended by itself (status %d)\n", k, status);
            return 1;
        }
        check(t, kind, dir, "kill " + std::to_string(k));
    }
    t.print("kill -9 at random,", kind, since(started));
    std::printf("%ld transactions completed between the kills (a round %.1f ms)\n", transactions,
                round * 1000);
    return t.failed() || transactions == 0 ? 1 : 0;
}

int faults(Kind kind, const std::string& dir, const std::string& only) {
    if (!prepareFolder(dir)) return 2;
    const auto started = std::chrono::steady_clock::now();
    Tally t;
    const std::vector<std::pair<const char*, int>> errors = {
        {"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EROFS", EROFS}};
    for (const auto& entry : errors) {
        // Named copies, not a structured binding: clang before 16 cannot capture a binding.
        const std::string errorName = entry.first;
        const int error = entry.second;
        if (!only.empty() && only != errorName) continue;
        for (const char* op : {"open", "write", "fsync", "rename", "unlink"}) {
            for (int at = 0;; ++at) {
                reset(dataOf(dir), reliability::before(kind));
                bool reached = false;
                bool claimed = false;
                State seen;
                {
                    reliability::Game game(dataOf(dir), assetsOf(dir), background);
                    if (!game.prepare(kind)) return 2;
                    auto calls = std::make_shared<int>(0);
                    game.engine->files().setOps(
                        engine::FileOps::posixAfter([&, calls](const char* what) {
                            if (std::strcmp(what, op) != 0 || (*calls)++ != at) return 0;
                            reached = true;
                            return error;
                        }));
                    claimed = game.perform(kind);
                    game.engine->files().setOps(engine::FileOps::posix());
                    seen = game.seen(kind);
                }
                if (!reached) break;
                const std::string what =
                    std::string(std::strerror(error)) + " at " + op + " " + std::to_string(at);
                // In the run itself, the files read as the screen said.
                if (seen != (claimed ? reliability::after(kind) : reliability::before(kind))) {
                    ++t.wrongWords;
                    std::fprintf(stderr, "%s: the run read %s\n", what.c_str(),
                                 reliability::describe(seen).c_str());
                }
                check(t, kind, dir, what, claimed);
            }
        }
    }
    t.print(only.empty() ? "EIO, ENOSPC, EROFS at every open, write, fsync, rename, unlink,"
                         : (only + " at every open, write, fsync, rename, unlink,").c_str(),
            kind, since(started));
    return t.failed() || t.olds == 0 ? 1 : 0;
}

// The child of `held`: the files as they were put on the disk, the writer then held at its
// first call; the frame that makes the transaction, and the next one, which shows it; what the
// game then reads; and a wait for the disk that never ends (the parent kills it first).
int hold(Kind kind, const std::string& dataDir, const std::string& assetDir) {
    reliability::Game game(dataDir, assetDir, true);
    if (!game.prepare(kind)) return 2;
    game.engine->files().flush();
    game.engine->files().setOps(reliability::heldOps(1));
    switch (kind) {
        case Kind::Buy:
            game.engine->callHandler("ShopControl.HotBuy");
            break;
        case Kind::Step:
        case Kind::LevelUp:
            game.engine->callHandler("Collect_gun_control.VLX_Upgrade_btn");
            break;
        case Kind::Unlock:
            game.engine->callHandler("Collect_gun_control.UnlockNextSlot");
            break;
        case Kind::Win:
            game.engine->frame(1 / 60.f);  // the battle's first frame wins it
            break;
    }
    game.engine->frame(1 / 60.f);
    reliability::tellParent("the game reads " + reliability::describe(game.seen(kind)));
    game.engine->files().flush();
    return 4;  // the writer went on: it was not held
}

// Kills a game whose writer is held once its frame has made the transaction (see hold): the
// restart must find the files exactly as they were, the last state put on the disk.
int held(Kind kind, const std::string& dir) {
    reliability::Zygote zygote(childMain);
    if (!prepareFolder(dir)) return 2;
    reset(dataOf(dir), reliability::before(kind));
    const auto started = std::chrono::steady_clock::now();
    reliability::Child child =
        zygote.start({"hold", reliability::nameOf(kind), dataOf(dir), assetsOf(dir)});
    std::vector<std::string> lines;
    const bool both = reliability::readLinesUntil(child, {"held at ", "the game reads "},
                                                  std::chrono::seconds(90), &lines);
    const double toKill = since(started);
    const bool killed = zygote.kill(child);
    int failed = 0;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) std::fprintf(stderr, "%s: %s\n", reliability::nameOf(kind), what.c_str());
        failed += !ok;
    };
    std::string said;
    for (const std::string& line : lines)
        said += "\n  " + line;
    expect(both, "the game did not both make the transaction and hold its writer in 90 s:" + said);
    expect(killed, "the game was not running when it was killed");
    const std::string read = reliability::lineAfter(lines, "the game reads ");
    expect(!both || read == reliability::describe(reliability::after(kind)),
           "the game read " + read + " after the frame, not the transaction's files");
    Tally t;
    check(t, kind, dir, "killed with the writer held");
    expect(t.runs == 1 && t.olds == 1 && !t.failed(),
           "the restart did not find the files as they were last put on the disk");
    const std::string at = reliability::lineAfter(lines, "held at ");
    std::printf(
        "kill -9 with the writer held, %s: %s after the frame, the writer held at its first "
        "call (%s), killed after %.2f s; the restart found the old state %d, the new %d; %d "
        "torn files, %d temporaries or journals left\n",
        reliability::nameOf(kind),
        read == reliability::describe(reliability::after(kind)) ? "the new files read"
                                                                : "NOT the new files read",
        at.empty() ? "not held" : at.c_str(), toKill, t.olds, t.news, t.torn, t.left);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[argc - 1], "background") == 0) {
        background = true;
        --argc;
    }
    const std::string verb = argc > 1 ? argv[1] : "";
    // A plain value and a flag, not an optional: GCC's release build takes the optional's value
    // for one that may be unset.
    Kind kind = Kind::Buy;
    bool known = false;
    if (argc > 2)
        if (const auto named = reliability::kindNamed(argv[2])) {
            kind = *named;
            known = true;
        }
    const std::string dir = argc > 3 ? argv[3] : "";
    if (known && !dir.empty()) {
        if (verb == "run" && argc > 5) return run(kind, dir, argv[4], std::atoi(argv[5]));
        if (verb == "loop" && argc > 4) return loop(kind, dir, argv[4]);
        if (verb == "points") return points(kind, dir);
        if (verb == "random" && argc > 4) return random(kind, dir, std::atoi(argv[4]));
        if (verb == "faults") return faults(kind, dir, argc > 4 ? argv[4] : "");
        if (verb == "hold" && argc > 4) return hold(kind, dir, argv[4]);
        if (verb == "held") return held(kind, dir);
    }
    std::fprintf(stderr,
                 "usage: %s points KIND DIR | random KIND DIR KILLS | faults KIND DIR "
                 "[EIO|ENOSPC|EROFS] | held KIND DIR\n"
                 "  KIND: buy, step, levelup, unlock or win\n",
                 argv[0]);
    return 2;
}
