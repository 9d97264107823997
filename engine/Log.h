#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's log: every message is one line, written verbatim to the console and, when asked,
// to a file. Line breaks inside a message are written as the two characters "\n" so that one
// message always stays one line.
class Log {
  public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Also write every following line to this file (truncated first). False when it cannot be
    // opened.
    bool openFile(const std::string& path);
    void setConsole(std::FILE* stream) { console_ = stream; }
    // Keep the last lines in memory, for tests and the headless runner.
    void keepLines(bool keep) { keep_ = keep; }

    void write(std::string_view message);
    const std::vector<std::string>& lines() const { return lines_; }
    void clearLines() { lines_.clear(); }

  private:
    std::FILE* console_ = stdout;
    std::FILE* file_ = nullptr;
    bool keep_ = false;
    std::vector<std::string> lines_;
};

}  // namespace engine
