#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"

namespace engine {

// A quick reader of the JSON the game writes itself (the scene files), read straight into what
// the reader wants instead of a whole tree first. It reads the plain forms only and gives up,
// without a message, at anything else: an error of any kind, but also a whole number of more
// than 18 digits, a key given twice, a byte order mark, nesting deeper than maxDepth. What it
// reads, it reads to the very values parseJsonText gives (the same number kinds, the same doubles,
// the same texts), so a reader that gives up can read the text again with parseJsonText, which
// names the place and the reason of an error.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text, int maxDepth = kMaxJsonDepth)
        : text_(text), maxDepth_(maxDepth) {}

    // True once it gave up; every call after that returns false.
    bool failed() const { return failed_; }
    bool giveUp() { return failed_ = true, false; }

    // An object: objectStart() reads its "{"; member() then reads the next member's key and
    // its ":" (true), or the closing "}" (false). `count` counts the members read so far.
    bool objectStart() { return open('{'); }
    bool member(std::size_t& count, std::string& key);
    // A list the same way: element() is true before each entry, false after the "]".
    bool arrayStart() { return open('['); }
    bool element(std::size_t& count);

    // One value of its kind; false (given up) when the next value is of another kind.
    bool readString(std::string& out);
    bool readBool(bool& out);
    // Any value, as a tree.
    bool readValue(nlohmann::json& out);

    // True when nothing but white space follows.
    bool atEnd();

  private:
    // Past the closing bracket (false), or past the comma before the next item, if one was read
    // before it (true).
    bool nextItem(std::size_t count, char closing);
    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }
    bool open(char bracket);
    bool readNumber(nlohmann::json& out);
    bool literal(std::string_view word);
    // The four hex digits at `at` as a number; false when they are not four hex digits.
    bool hex4(std::size_t at, std::uint32_t* code) const;

    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;
    int maxDepth_;
    bool failed_ = false;
};

}  // namespace engine
