/*
 * Writes a set of file changes as one checked text and reads such a text back, all or nothing.
 * encodeJournal puts the length before each file's text and ends with a check sum of everything so
 * far. decodeJournal walks the same layout with a Reader and returns the changes after the names,
 * lengths, check sum and end of the text have all held; the first fault ends it with a line number
 * and a reason. The two must change together, since the decoder accepts just the layout the
 * encoder writes.
 */
#include "engine/Journal.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <set>

#include "engine/Files.h"

namespace engine {

namespace {

constexpr std::string_view kFirstLine = "quarvelin save journal 1\n";
constexpr std::string_view kCheck = "check ";
// A journal holds a handful of small save files; anything near this is not one of ours.
constexpr std::size_t kLongestText = 64u << 20;

// 64-bit FNV-1a: each byte is mixed in before the multiplication. It finds accidental or careless
// changes; anyone can compute it, so it proves nothing about who wrote the text.
std::uint64_t checkSum(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    // Sixteen digits and the closing zero. The fixed width, padded with zeros, lets the decoder
    // compare sums as text.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Reads the text a line at a time, counting lines for the messages.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}
    // The number of the line last read (1 before any).
    std::size_t line() const { return last_; }
    std::size_t at() const { return at_; }
    bool done() const { return at_ == text_.size(); }
    std::optional<std::string_view> nextLine() {
        const std::size_t end = text_.find('\n', at_);
        // A last line without its newline is refused, so a text cut off in the middle of a line is
        // not taken for a whole one.
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view out = text_.substr(at_, end - at_);
        at_ = end + 1;
        last_ = line_++;
        return out;
    }
    std::optional<std::string_view> bytes(std::size_t count) {
        // at_ never passes the end, so the subtraction cannot wrap, and the length is tested
        // before the byte after the text is looked at.
        if (text_.size() - at_ < count + 1 || text_[at_ + count] != '\n') return std::nullopt;
        const std::string_view out = text_.substr(at_, count);
        last_ = line_;
        for (char c : out)
            if (c == '\n') ++line_;
        at_ += count + 1;
        ++line_;
        return out;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t last_ = 1;
};

// Takes plain digits to the end of the view, with no sign or space. The limit of 12 digits keeps
// the value far below what a 64-bit size holds, so adding 1 in Reader::bytes cannot overflow
// there.
std::optional<std::size_t> number(std::string_view digits) {
    std::size_t value = 0;
    if (digits.empty() || digits.size() > 12) return std::nullopt;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string encodeJournal(const std::vector<FileChange>& changes) {
    std::string text(kFirstLine);
    text += "files " + std::to_string(changes.size()) + "\n";
    for (const FileChange& c : changes) {
        if (c.text) {
            // The length counts bytes, so the text may hold newlines or lines that look like
            // heads. A file "a.txt" with the text "hi" becomes "write 2 a.txt", "hi".
            text += "write " + std::to_string(c.text->size()) + " " + c.name + "\n";
            text += *c.text;
            text += "\n";
        } else {
            text += "remove " + c.name + "\n";
        }
    }
    // The sum is computed before this line is appended, so it covers everything up to and
    // including the newline before "check ".
    text += std::string(kCheck) + hex(checkSum(text)) + "\n";
    return text;
}

std::optional<std::vector<FileChange>> decodeJournal(std::string_view text, std::string* why) {
    Reader in(text);
    auto refuse = [&](const std::string& what) -> std::optional<std::vector<FileChange>> {
        if (why) *why = "line " + std::to_string(in.line()) + ": " + what;
        return std::nullopt;
    };
    if (text.size() > kLongestText) return refuse("longer than any journal the game writes");
    if (text.substr(0, kFirstLine.size()) != kFirstLine) return refuse("not a save journal");
    in.nextLine();
    const auto countLine = in.nextLine();
    if (!countLine || countLine->substr(0, 6) != "files ") return refuse("no count of files");
    const auto count = number(countLine->substr(6));
    if (!count) return refuse("the count of files is not a number");
    std::vector<FileChange> changes;
    std::set<std::string, std::less<>> names;
    // Each name passes through here before its change is stored; emplace reports a name already
    // seen, whether it was written or removed before.
    auto takeName = [&](std::string_view name) -> std::optional<std::string> {
        if (Files::checkName(name) || name == kJournalName) return std::nullopt;
        if (!names.emplace(name).second) return std::nullopt;
        return std::string(name);
    };
    for (std::size_t k = 0; k < *count; ++k) {
        const auto head = in.nextLine();
        if (!head) return refuse("the journal ends before its last file");
        if (head->substr(0, 7) == "remove ") {
            const auto name = takeName(head->substr(7));
            if (!name) return refuse("a bad or repeated file name");
            changes.push_back({*name, std::nullopt});
            continue;
        }
        if (head->substr(0, 6) != "write ") return refuse("neither a write nor a removal");
        const std::string_view rest = head->substr(6);
        const std::size_t space = rest.find(' ');
        // Just the first space divides length from name, so a name may hold spaces. Without a
        // space substr takes the whole rest, and the next line refuses it.
        const auto size = number(rest.substr(0, space));
        if (space == std::string_view::npos || !size) return refuse("no length of the text");
        const auto name = takeName(rest.substr(space + 1));
        if (!name) return refuse("a bad or repeated file name");
        const auto bytes = in.bytes(*size);
        if (!bytes) return refuse("the text of " + *name + " is not as long as its length");
        changes.push_back({*name, std::string(*bytes)});
    }
    // Remembered before the check line is read: the sum covers the text up to here and not the
    // line that holds it.
    const std::size_t summed = in.at();
    const auto check = in.nextLine();
    if (!check || check->substr(0, kCheck.size()) != kCheck) return refuse("no check sum");
    if (check->substr(kCheck.size()) != hex(checkSum(text.substr(0, summed))))
        return refuse("the check sum does not match");
    if (!in.done()) return refuse("bytes after the check sum");
    return changes;
}

}  // namespace engine
