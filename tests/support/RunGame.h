#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct GameRun {
    int status = -1;     // exit status, -1 when it did not exit by itself
    std::string output;  // what it printed (stdout and stderr)
};

// Runs the game binary with these arguments and extra environment ("NAME=value"), as a player's
// shell would, and waits for it.
inline GameRun runQuarvelin(const std::vector<std::string>& args,
                            const std::vector<std::string>& env = {}) {
    char pattern[] = "/tmp/quarvelin-run-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return {};
    close(fd);
    const std::string capture = pattern;
    const pid_t pid = fork();
    if (pid == 0) {
        std::string exe = QV_QUARVELIN_EXE;
        std::vector<std::string> copy = args;
        std::vector<char*> argv{exe.data()};
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> vars = env;
        for (auto& v : vars)
            putenv(v.data());
        if (!std::freopen(capture.c_str(), "w", stdout)) _exit(126);
        dup2(fileno(stdout), 2);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    GameRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(capture);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    std::remove(capture.c_str());
    return run;
}

}  // namespace testing_support
