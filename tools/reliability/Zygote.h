#pragma once

// The children of the kill campaigns, started from a process that has already started.
//
// A campaign starts a game, kills it -9 and starts the next one, hundreds of times. Exec'ing
// the sanitizer build for each child costs more than the child's own work: the loader, the
// sanitizers' set-up and every static initialiser, again and again. Instead the campaign makes a
// zygote first thing, before it has made any game: a copy of itself that waits for requests and
// forks one child per request. Each child starts from that clean state, runs the part of the
// program the arguments name (as `main` would have run it after an exec), and exits with its
// return value; its standard output is a pipe to the campaign.
//
//   reliability::Zygote zygote(childMain);           // first thing, before any game is made
//   reliability::Child child = zygote.start({"save", dir});
//   ... read child.out ...
//   ::kill(child.pid, SIGKILL); const int status = zygote.wait(child.pid);  // as waitpid(2)
//   or, in one: const bool itWasRunning = zygote.kill(child);
//
// The zygote is not the campaign itself: the campaign makes games of its own between the kills
// (each check is a start), and a child forked from it would inherit what those left behind.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace reliability {

// A child of a campaign, its standard output a pipe to the campaign.
struct Child {
    pid_t pid = -1;
    int out = -1;  // the read end of the child's standard output
};

class Zygote {
  public:
    // `childMain` runs in each child with the request's arguments; its return value is the
    // child's exit status.
    using ChildMain = std::function<int(const std::vector<std::string>& args)>;

    explicit Zygote(ChildMain childMain);
    // Ends the zygote (a child still running is the caller's to kill and wait for first).
    ~Zygote();
    Zygote(const Zygote&) = delete;
    Zygote& operator=(const Zygote&) = delete;

    // Forks a child running `childMain(args)`; the caller closes its `out`. Exits the campaign
    // (status 2) if the zygote cannot: a campaign that cannot start its game has nothing to prove.
    Child start(const std::vector<std::string>& args);
    // Waits for a child of `start` to end: its status as waitpid(2) reports it.
    int wait(pid_t pid);
    // Kills the child -9, waits for it and closes its output; true when it was still running
    // (the kill ended it).
    bool kill(Child& child);

  private:
    int socket_ = -1;
    pid_t pid_ = -1;
};

}  // namespace reliability
