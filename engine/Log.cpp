/*
 * Writes each message as a single line to the console, an open file and, when asked, memory.
 */
#include "engine/Log.h"

namespace engine {

Log::Log() = default;
Log::~Log() = default;

bool Log::openFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    return file_.is_open();
}

void Log::write(std::string_view message) {
    std::string line;
    line.reserve(message.size() + 1);
    for (char c : message) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            // Carriage returns are dropped, so "\r\n" comes out as one escaped break.
            line += c;
        }
    }
    if (console_) {
        std::fwrite(line.data(), 1, line.size(), console_);
        std::fputc('\n', console_);
    }
    if (file_.is_open()) {
        file_ << line << '\n';
        // Hands each line to the system at once, so it survives a crash of the process.
        file_.flush();
    }
    if (keep_) lines_.push_back(std::move(line));
}

}  // namespace engine
