/*
 * Flattens each message to one line and sends it to the console, the file and the kept list,
 * whichever are on.
 */
#include "engine/Log.h"

namespace engine {

Log::Log() = default;
Log::~Log() {
    if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

void Log::write(std::string_view message) {
    std::string line;
    line.reserve(message.size() + 1);
    for (char c : message) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    if (console_) {
        std::fwrite(line.data(), 1, line.size(), console_);
        std::fputc('\n', console_);
    }
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        // Flushed after every line so that a crash does not lose the lines before it.
        std::fflush(file_);
    }
    if (keep_) lines_.push_back(std::move(line));
}

}  // namespace engine
