// The save path under attack, run by the suite (tests/CMakeLists.txt) and by hand:
//
//   quarvelin-save-campaign kill DIR KILLS    starts a saving game KILLS times and kills it -9
//                                             mid-save; after each kill the progress file must
//                                             hold the old or the new level, whole, and the next
//                                             start must show that level on the map
//   quarvelin-save-campaign kill-background DIR KILLS
//                                             the same with the saves made by the writer thread
//                                             (as the game makes them), flushed every fourth
//                                             save: after each kill the file must hold, whole,
//                                             a level saved since the last flush (or the one
//                                             after the last reported), never anything else
//   quarvelin-save-campaign held DIR          kill -9 once a save of the progress file is
//                                             made (the game reads the new level) while the
//                                             writer thread, held at its first system call,
//                                             has not touched the disk: the file must hold
//                                             the level it held, whole, and the restart show it
//   quarvelin-save-campaign faults DIR        injects I/O faults into saves (EIO on write and
//                                             fsync, ENOSPC on write and rename, a full tmpfs,
//                                             a read-only folder): the old save must survive and
//                                             one log line must say why
//
// "save DIR", "hold DIR" and "mounted DIR" are the parts these run in child processes; the kill
// campaigns fork their games from a zygote (Zygote.h) rather than exec'ing this program for each.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HeldWriter.h"
#include "Zygote.h"
#include "app/HeadlessGame.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "puzzle/ProgressFile.h"
#include "puzzle/WorldLevelMap.h"
#include "shell/WorldButtons.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kFile = "QuarvelinLevel.txt";

// The level after `level` in the saver's round: 2 .. 80, all on the map's buttons.
int nextLevel(int level) {
    return level >= 80 ? 2 : level + 1;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Game {
    app::HeadlessGame game;
    engine::Log& log = game.log();
    engine::Engine* const engine = &game.engine();

    explicit Game(const std::string& dataDir, bool background = false)
        : game(
              background
                  ? app::HeadlessGame::Options().inData(dataDir).keepingLines().savingInBackground()
                  : app::HeadlessGame::Options().inData(dataDir).keepingLines()) {}

    // The level the map of the first world offers to play next (0 when none): the one
    // button in the "next level" look.
    int shownLevel() {
        shell::WorldButtons::worldScene = "Main";
        std::string error;
        if (!engine->loadSceneNow("Map", &error)) {
            std::fprintf(stderr, "the map did not load: %s\n", error.c_str());
            return -1;
        }
        engine->frame(1 / 60.f);
        auto* map = engine->findComponent<puzzle::WorldLevelMap>();
        if (!map) return -1;
        int shown = 0;
        for (int level = 1; level <= puzzle::WorldLevelMap::kLastButton; ++level) {
            engine::Object* button = engine->findAny("Level_" + std::to_string(level));
            auto* sprite = button ? button->get<engine::SpriteRenderer>() : nullptr;
            if (sprite && sprite->sprite.name == map->nextLook.name) {
                if (shown != 0) return -1;  // two "next" levels
                shown = level;
            }
        }
        return shown;
    }
};

// The child of the kill loop: shows the map, says which level it shows, then saves level
// after level and says each once it is saved, until it is killed.
int save(const std::string& dir, bool background) {
    Game game(dir, background);
    const int shown = game.shownLevel();
    std::string line = "shows " + std::to_string(shown) + "\n";
    if (::write(1, line.data(), line.size()) < 0) return 1;
    int level = shown < 2 ? 2 : shown;
    long count = 0;
    for (;;) {
        level = nextLevel(level);
        if (!puzzle::recordProgress(*game.engine, "Main", level)) return 3;
        line = "saved " + std::to_string(level) + "\n";
        if (::write(1, line.data(), line.size()) < 0) return 1;
        if (background && ++count % 4 == 0) {
            game.engine->files().flush();
            line = "flushed\n";
            if (::write(1, line.data(), line.size()) < 0) return 1;
        }
    }
}

int hold(const std::string& dir);

// The children of the campaigns, forked by their zygote: "save DIR", "save-background DIR" and
// "hold DIR".
int childMain(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "save") return save(args[1], false);
    if (args.size() == 2 && args[0] == "save-background") return save(args[1], true);
    if (args.size() == 2 && args[0] == "hold") return hold(args[1]);
    return 2;
}

int kill(const std::string& dir, int kills, bool background) {
    // Before this campaign makes any game of its own (the last start, below).
    reliability::Zygote zygote(childMain);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 random(12345);
    int expectShown = 1;  // no file yet
    std::string lastSaved;
    long saves = 0;
    int older = 0, newer = 0;  // kills after which the file held the reported save, or the next
    int behind = 0;            // (background) kills before the writer had put the last one in
    const auto started = std::chrono::steady_clock::now();
    for (int k = 0; k < kills; ++k) {
        const auto [child, out] = zygote.start({background ? "save-background" : "save", dir});
        FILE* from = ::fdopen(out, "r");
        char buffer[64];
        // The start: it must show the level the file holds.
        if (!std::fgets(buffer, sizeof buffer, from) ||
            std::string(buffer) != "shows " + std::to_string(expectShown) + "\n") {
            std::fprintf(stderr, "kill %d: the game showed \"%s\", expected level %d\n", k, buffer,
                         expectShown);
            ::kill(child, SIGKILL);
            zygote.wait(child);
            return 1;
        }
        // Mid-save: anywhere from at once to a few milliseconds into the saving.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        ::kill(child, SIGKILL);
        const int status = zygote.wait(child);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "kill %d: the saver ended by itself (status %d)\n", k, status);
            return 1;
        }
        // The levels the file may hold: (background) those saved since the last flush, the level
        // it held at the start while nothing was flushed in this run.
        std::vector<std::string> since{std::to_string(expectShown)};
        while (std::fgets(buffer, sizeof buffer, from)) {
            if (std::string(buffer) == "flushed\n") {
                since.assign(1, lastSaved);
                continue;
            }
            lastSaved = std::string(buffer + 6, std::strlen(buffer) - 7);
            since.push_back(lastSaved);
            ++saves;
        }
        std::fclose(from);
        // Old or new, whole: the last save it reported, or the one after it (done but not told).
        const std::string text = readWhole(dir + "/" + kFile);
        const int last =
            lastSaved.empty() ? (expectShown < 2 ? 2 : expectShown) : std::stoi(lastSaved);
        const bool old = lastSaved.empty()
                             ? !fs::exists(dir + "/" + kFile) || text == std::to_string(expectShown)
                             : text == lastSaved;
        const bool fresh = text == std::to_string(nextLevel(last));
        // (No file reads as level 1, as at the first start.)
        const std::string held = fs::exists(dir + "/" + kFile) ? text : "1";
        const bool saved = background && !old && !fresh &&
                           std::find(since.begin(), since.end(), held) != since.end();
        (fresh && !old ? newer : older) += 1;
        if (saved) ++behind;
        if (!old && !fresh && !saved) {
            std::fprintf(stderr, "kill %d: the file holds \"%s\"; last saved %s\n", k, text.c_str(),
                         lastSaved.c_str());
            return 1;
        }
        expectShown = fs::exists(dir + "/" + kFile) ? std::stoi(text) : 1;
        lastSaved.clear();
    }
    // A last start after the last kill, and what the crashes left behind.
    Game game(dir);
    const int shown = game.shownLevel();
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (engine::Files::isTemporaryName(entry.path().filename().string())) ++temporaries;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "%d kills, %ld saves reported, %.1f s; the file held the last reported save %d "
        "times and the one after it %d times%s; last start shows level %d; %d temporary "
        "files left\n",
        kills, saves, seconds, older - behind, newer,
        background
            ? (", an earlier one since the last flush " + std::to_string(behind) + " times").c_str()
            : "",
        shown, temporaries);
    return shown == expectShown && temporaries == 0 ? 0 : 1;
}

// The child of `held`: the map shows the level the file holds; with the writer held at its first
// call, the next level is saved and a frame runs; it tells what the game then reads, and waits for
// the disk without end (the parent kills it first).
int hold(const std::string& dir) {
    Game game(dir, true);
    const int shown = game.shownLevel();
    game.engine->files().flush();
    game.engine->files().setOps(reliability::heldOps(1));
    const int level = nextLevel(shown < 2 ? 2 : shown);
    if (!puzzle::recordProgress(*game.engine, "Main", level)) return 3;
    game.engine->frame(1 / 60.f);
    const std::optional<std::string> now = game.engine->files().readText(kFile);
    reliability::tellParent("shows " + std::to_string(shown) + ", saved " + std::to_string(level) +
                            ", reads " + now.value_or("nothing"));
    game.engine->files().flush();
    return 4;  // the writer went on: it was not held
}

int held(const std::string& dir) {
    reliability::Zygote zygote(childMain);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        engine::Files files(dir);
        files.replace(kFile, "5");
    }
    const auto started = std::chrono::steady_clock::now();
    reliability::Child child = zygote.start({"hold", dir});
    std::vector<std::string> lines;
    const bool both = reliability::readLinesUntil(child, {"held at ", "shows "},
                                                  std::chrono::seconds(90), &lines);
    const double toKill =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const bool killed = zygote.kill(child);
    int failed = 0;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) std::fprintf(stderr, "%s\n", what.c_str());
        failed += !ok;
    };
    std::string said;
    for (const std::string& line : lines)
        said += "\n  " + line;
    expect(both, "the game did not both save and hold its writer in 90 s:" + said);
    expect(killed, "the game was not running when it was killed");
    const std::string frame = reliability::lineAfter(lines, "shows ");
    expect(!both || frame == "5, saved 6, reads 6", "after the save the game showed " + frame);
    const std::string text = readWhole(dir + "/" + kFile);
    expect(text == "5", "the file holds \"" + text + "\", not the level it held (5)");
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (engine::Files::isTemporaryName(entry.path().filename().string())) ++temporaries;
    expect(temporaries == 0, std::to_string(temporaries) + " temporary files left");
    Game next(dir);
    const int shown = next.shownLevel();
    expect(shown == 5, "the restart shows level " + std::to_string(shown) + ", not 5");
    std::printf(
        "kill -9 with the writer held: the game read level %s after the frame, the writer held "
        "at its first call (%s), killed after %.2f s; the file holds \"%s\", the restart shows "
        "level %d, %d temporary files left\n",
        frame.empty() ? "?" : frame.substr(frame.rfind(' ') + 1).c_str(),
        reliability::lineAfter(lines, "held at ").c_str(), toKill, text.c_str(), shown,
        temporaries);
    return failed == 0 ? 0 : 1;
}

// One injected fault: the old save must survive, the save report failure, one log line say
// why, and the next start show the old level.
struct Fault {
    std::string what;
    std::string reason;  // in the log line
    std::function<void(engine::FileOps&)> inject;
};

bool tryFault(const std::string& dir, const Fault& fault,
              const std::function<void(engine::Files&)>& prepare = {}) {
    {
        engine::Files files(dir);
        files.replace(kFile, "5");
    }
    bool ok = true;
    auto check = [&](bool condition, const std::string& what) {
        if (!condition) std::fprintf(stderr, "%s: %s\n", fault.what.c_str(), what.c_str());
        ok = ok && condition;
    };
    {
        Game game(dir);
        if (prepare) prepare(game.engine->files());
        engine::FileOps ops = engine::FileOps::posix();
        if (fault.inject) fault.inject(ops);
        game.engine->files().setOps(ops);
        game.log.clearLines();
        // Two digits, so that a short write can stop half-way.
        check(!puzzle::recordProgress(*game.engine, "Main", 61), "the save said it worked");
        check(game.log.lines().size() == 1,
              "not one log line: " + std::to_string(game.log.lines().size()));
        if (!game.log.lines().empty())
            check(game.log.lines()[0].find(fault.reason) != std::string::npos,
                  "the log line does not say \"" + fault.reason + "\": " + game.log.lines()[0]);
        game.engine->files().setOps(engine::FileOps::posix());
    }
    check(readWhole(dir + "/" + kFile) == "5", "the old save is gone");
    for (const auto& entry : fs::directory_iterator(dir))
        check(!engine::Files::isTemporaryName(entry.path().filename().string()),
              "a temporary file is left: " + entry.path().filename().string());
    Game next(dir);
    check(next.shownLevel() == 5, "the next start does not show level 5");
    std::printf("%-44s %s\n", fault.what.c_str(), ok ? "old save kept, logged" : "FAILED");
    return ok;
}

std::vector<Fault> seamFaults() {
    std::vector<Fault> faults;
    faults.push_back({"EIO on write", "Input/output error", [=](engine::FileOps& ops) {
                          ops.write = [](int, const void*, std::size_t) -> ssize_t {
                              errno = EIO;
                              return -1;
                          };
                      }});
    faults.push_back({"ENOSPC on write", "No space left on device", [=](engine::FileOps& ops) {
                          ops.write = [](int, const void*, std::size_t) -> ssize_t {
                              errno = ENOSPC;
                              return -1;
                          };
                      }});
    faults.push_back(
        {"ENOSPC after a short write", "No space left on device", [=](engine::FileOps& ops) {
             auto first = std::make_shared<bool>(true);
             ops.write = [first](int fd, const void* data, std::size_t size) -> ssize_t {
                 if (*first && size > 0) {
                     *first = false;
                     return ::write(fd, data, 1);
                 }
                 errno = ENOSPC;
                 return -1;
             };
         }});
    faults.push_back({"a write of nothing", "No space left on device", [=](engine::FileOps& ops) {
                          ops.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
                      }});
    faults.push_back({"EIO on fsync", "Input/output error", [=](engine::FileOps& ops) {
                          ops.fsync = [](int) {
                              errno = EIO;
                              return -1;
                          };
                      }});
    faults.push_back({"EIO on close", "Input/output error", [=](engine::FileOps& ops) {
                          ops.close = [](int fd) {
                              ::close(fd);
                              errno = EIO;
                              return -1;
                          };
                      }});
    faults.push_back({"ENOSPC on rename", "No space left on device", [=](engine::FileOps& ops) {
                          ops.rename = [](const char*, const char*) {
                              errno = ENOSPC;
                              return -1;
                          };
                      }});
    faults.push_back({"EIO on rename", "Input/output error", [=](engine::FileOps& ops) {
                          ops.rename = [](const char*, const char*) {
                              errno = EIO;
                              return -1;
                          };
                      }});
    faults.push_back({"EROFS on creating the temporary file", "Read-only file system",
                      [=](engine::FileOps& ops) {
                          ops.open = [](const char*, int, mode_t) {
                              errno = EROFS;
                              return -1;
                          };
                      }});
    faults.push_back(
        {"EDQUOT on creating the temporary file", "quota exceeded", [=](engine::FileOps& ops) {
             ops.open = [](const char*, int, mode_t) {
                 errno = EDQUOT;
                 return -1;
             };
         }});
    return faults;
}

// In a mount namespace of our own (see faults()): a 32 KiB tmpfs filled to the last block, and
// the data folder bind-mounted read-only.
int mounted(const std::string& dir) {
    int failed = 0;
    const std::string full = dir + "/full";
    fs::create_directories(full);
    if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=32k") != 0) {
        std::perror("mount tmpfs");
        return 2;
    }
    failed += !tryFault(full, {"a full tmpfs", "No space left on device", {}}, [&](engine::Files&) {
        std::ofstream filler(full + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler; ++i)
            filler.write(block.data(), block.size());
    });
    const std::string ro = dir + "/readonly";
    fs::create_directories(ro);
    {
        engine::Files files(ro);
        files.replace(kFile, "5");
    }
    if (::mount(ro.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, ro.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        std::perror("read-only bind mount");
        return 2;
    }
    failed += !tryFault(ro, {"a read-only folder", "Read-only file system", {}});
    return failed == 0 ? 0 : 1;
}

int faults(const std::string& self, const std::string& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    int failed = 0, count = 0;
    for (const Fault& fault : seamFaults()) {
        const std::string one = dir + "/seam-" + std::to_string(count++);
        fs::create_directories(one);
        failed += !tryFault(one, fault);
    }
    // The real thing where the system lets us: a user and mount namespace of our own.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp("unshare", "unshare", "-r", "-m", self.c_str(), "mounted", dir.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (code == 0) {
        count += 2;
    } else if (code == 2 || code == 127 || code == 1) {
        if (code != 1) {
            // No namespaces here: the seam stands in for the full disk and the read-only folder.
            std::printf("no mount namespace here; full disk and read-only folder by the seam\n");
            count += 2;
        } else {
            ++failed;
        }
    }
    std::printf("%d faults injected, %d failed\n", count + 0, failed);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    const std::string dir = argc > 2 ? argv[2] : "";
    if (verb == "save" && !dir.empty()) return save(dir, false);
    if (verb == "save-background" && !dir.empty()) return save(dir, true);
    if (verb == "kill" && argc > 3) return kill(dir, std::atoi(argv[3]), false);
    if (verb == "kill-background" && argc > 3) return kill(dir, std::atoi(argv[3]), true);
    if (verb == "faults" && !dir.empty()) return faults(argv[0], dir);
    if (verb == "hold" && !dir.empty()) return hold(dir);
    if (verb == "held" && !dir.empty()) return held(dir);
    if (verb == "mounted" && !dir.empty()) return mounted(dir);
    std::fprintf(stderr,
                 "usage: %s kill DIR KILLS | kill-background DIR KILLS | held DIR | faults DIR\n",
                 argv[0]);
    return 2;
}
