#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Log;

// Finds the system's font file for a character the game's font has no glyph for (Chinese,
// Japanese, Arabic... typed into a field), through fontconfig on the desktop. Without
// fontconfig or without such a font it answers empty, and the glyph stays a box.
class FontFallback {
  public:
    explicit FontFallback(Log& log) : log_(log) {}

    // The file of a font that has a glyph for the character; empty when none is found.
    const std::string& fileFor(char32_t character);

  private:
    Log& log_;
    bool tried_ = false;
    bool missing_ = false;
    std::unordered_map<char32_t, std::string> files_;
};

}  // namespace engine
