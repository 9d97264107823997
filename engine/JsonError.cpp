/*
 * Builds a one-line message for a JSON syntax error by turning the parser's byte count into a line
 * and column.
 */
#include "engine/JsonError.h"

namespace engine {

std::string jsonSyntaxError(std::string_view file, std::string_view text, std::size_t bytesRead,
                            std::string_view what) {
    // The count includes the offending byte, so its offset is one less; the cap keeps the scan
    // inside the text.
    std::size_t index = bytesRead == 0 ? 0 : bytesRead - 1;
    if (index > text.size()) index = text.size();
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    if (!what.empty() && what.front() == '[') {
        const std::size_t close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    if (what.substr(0, 11) == "parse error") {
        const std::size_t colon = what.find(": ");
        if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    // For "{\n  x" with 5 bytes read, index is 4 and lineStart 2, giving 2:3.
    return std::string(file) + ":" + std::to_string(line) + ":" +
           std::to_string(index - lineStart + 1) + ": " + std::string(what);
}

}  // namespace engine
