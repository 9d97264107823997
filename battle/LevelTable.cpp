/*
 * Turns the level text into a table of up to a hundred optional records and copies a chosen one
 * into a battle's working record. parseLevelTable feeds every line to a Parser, which holds one
 * pending record at a time. A level header closes the record before it, and finish closes the last
 * one, so a record enters the table only after the checks in close. A broken rule adds a message
 * and drops that record alone; reading picks up again at the next header. Lookups by number and
 * the fallback then work on the finished table.
 */
#include "battle/LevelTable.h"

#include <cmath>
#include <map>
#include <sstream>

#include "battle/RecordWords.h"
#include "engine/AssetFile.h"
#include "engine/Utf8.h"

namespace battle {

namespace {

constexpr std::string_view kLevelFile = "battle/levels.txt";

std::vector<std::string_view> lineWords(std::string_view line) {
    return words(line, " \t");
}

// The word must fit an int32 entirely: "12x", "+5" and "3000000000" are all refused.
bool parseInt(std::string_view w, std::int32_t& out) {
    return readWhole(w, out);
}

// from_chars also reads "inf" and "nan" as floats, so the finite test keeps them out of the
// records.
bool parseFloat(std::string_view w, float& out) {
    return readWhole(w, out) && std::isfinite(out);
}

// The stream drops trailing zeros, so a message shows 12.5 where std::to_string would give
// 12.500000.
std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// One record being read: its values, and the line each part came from for the messages.
struct Pending {
    int number = 0;
    int headerLine = 0;
    LevelRecord record;
    // std::less<> lets a string_view be looked up without building a string first.
    std::map<std::string, int, std::less<>> lines;  // key -> line
    int rows = 0;
    bool broken = false;  // a message was given; the record is left out
};

class Parser {
  public:
    Parser(std::string_view file, LevelTable& table) : file_(file), table_(table) {}

    void line(std::string_view text, int lineNo) {
        // Files with CRLF line ends leave a '\r' here, which would stick to the last word and make
        // its number unreadable.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        auto w = lineWords(text);
        // A ';' makes a comment only at the start of the first word. After values it counts as
        // further words and fails the size checks.
        if (w.empty() || w[0].front() == ';') return;
        // Tested before the broken check, so that a header can end a broken record and start a
        // fresh one.
        if (w[0] == "level") return header(w, lineNo);
        if (!open_)
            return fail(lineNo, "expected \"level N\" before \"" + engine::excerpt(w[0]) + "\"");
        // One message per broken record is enough; its remaining lines are skipped up to the next
        // header.
        if (p_.broken) return;
        // Any lone word of digits counts as a grid row here, whatever its length or digits, so
        // that row can say exactly what is wrong with it.
        if (w.size() == 1 && isGridRow(w[0])) return row(w[0], lineNo);
        if (w[0] == "counts") return counts(w, lineNo);
        if (w[0] == "reward") return reward(w, lineNo);
        if (w[0] == "tough") return floats(w, lineNo, {&p_.record.HP, &p_.record.Defence});
        if (w[0] == "timing")
            return floats(w, lineNo,
                          {&p_.record.TimeUp, &p_.record.LevelTime, &p_.record.LevelTime2Star,
                           &p_.record.LevelTime3Star});
        recordFail(lineNo, "unknown line \"" + engine::excerpt(text) + "\"");
    }

    void finish(int lastLine) {
        if (open_) close(lastLine);
    }

  private:
    static bool isGridRow(std::string_view w) {
        for (char c : w)
            if (c < '0' || c > '9') return false;
        return true;
    }

    void fail(int lineNo, const std::string& what) {
        table_.errors.push_back(std::string(file_) + ":" + std::to_string(lineNo) + ": " + what);
    }
    void recordFail(int lineNo, const std::string& what) {
        fail(lineNo,
             "level " + std::to_string(p_.number) + ": " + what + "; the level is left out");
        p_.broken = true;
    }
    // Returns nothing, so a caller must look at p_.broken afterwards before it reads any values.
    void seen(std::string_view key, int lineNo) {
        if (p_.lines.count(key))
            return recordFail(lineNo, "a second \"" + std::string(key) + "\" line");
        p_.lines.emplace(std::string(key), lineNo);
    }

    void header(const std::vector<std::string_view>& w, int lineNo) {
        // The previous record must be closed before p_ is overwritten below, or it would never
        // reach the table.
        if (open_) close(lineNo - 1);
        std::int32_t n = 0;
        if (w.size() != 2 || !parseInt(w[1], n) || n < 1 || n > LevelTable::kLevels) {
            // With no record open, the lines under a bad header are reported as well instead of
            // being added to the level before it.
            open_ = false;
            return fail(lineNo, "expected \"level N\" with N from 1 to 100");
        }
        open_ = true;
        p_ = Pending{};
        p_.number = n;
        p_.headerLine = lineNo;
        p_.record.hasReward = n <= 20;
        // done_ also remembers levels whose first record was broken, so a later duplicate cannot
        // quietly take its place.
        if (table_.levels[static_cast<std::size_t>(n - 1)] ||
            done_[static_cast<std::size_t>(n - 1)])
            recordFail(lineNo, "a second record of this level");
        done_[static_cast<std::size_t>(n - 1)] = true;
    }

    void counts(const std::vector<std::string_view>& w, int lineNo) {
        seen("counts", lineNo);
        if (p_.broken) return;
        // The order here is the order of the words in the file: out[0] takes w[1], the Fire count,
        // and out[4] takes w[5], the Steel count.
        std::int32_t* out[] = {&p_.record.CountBM_Fire, &p_.record.CountBM_Water,
                               &p_.record.CountBM_Earth, &p_.record.CountBM_Wood,
                               &p_.record.CountBM_Steel};
        if (w.size() != 6)
            return recordFail(lineNo,
                              "\"counts\" takes five whole numbers: Fire Water Earth Wood Steel");
        // Values go straight into the pending record. A failure halfway leaves some of them set,
        // which does no harm because a broken record is never stored.
        for (std::size_t k = 0; k < 5; ++k)
            if (!parseInt(w[k + 1], *out[k]) || *out[k] < 0)
                return recordFail(lineNo, "counts must be whole numbers of at least 0");
    }

    void reward(const std::vector<std::string_view>& w, int lineNo) {
        seen("reward", lineNo);
        if (p_.broken) return;
        if (p_.number > 20)
            return recordFail(lineNo, "levels 21 to 100 pay level 2's reward and carry none");
        if (w.size() != 4 || !parseFloat(w[1], p_.record.Time_bonus) ||
            !parseInt(w[2], p_.record.Gold) || !parseInt(w[3], p_.record.Diamond))
            return recordFail(lineNo, "\"reward\" takes Time_bonus, Gold and Diamond");
        if (p_.record.Time_bonus < 0 || p_.record.Gold < 0 || p_.record.Diamond < 0)
            return recordFail(lineNo, "a reward must not be negative");
    }

    // The pointers lead into p_.record in the order of the file's words, and their number fixes
    // how many values the line must have: two for "tough", four for "timing".
    void floats(const std::vector<std::string_view>& w, int lineNo, std::vector<float*> out) {
        seen(w[0], lineNo);
        if (p_.broken) return;
        if (w.size() != out.size() + 1)
            return recordFail(lineNo, "\"" + engine::excerpt(w[0]) + "\" takes " +
                                          std::to_string(out.size()) + " numbers");
        for (std::size_t k = 0; k < out.size(); ++k)
            if (!parseFloat(w[k + 1], *out[k]))
                return recordFail(lineNo, "\"" + engine::excerpt(w[k + 1]) + "\" is not a number");
    }

    // Rows come top first: the first grid line is row 9, the tenth row 0.
    void row(std::string_view cells, int lineNo) {
        // Noted before the row is checked, so that later messages about the grid can point at its
        // first line.
        if (p_.rows == 0) p_.lines.emplace("grid", lineNo);
        if (p_.rows >= kRows) return recordFail(lineNo, "more than 10 grid rows");
        if (cells.size() != static_cast<std::size_t>(kColumns))
            return recordFail(lineNo,
                              "a grid row has 7 cells, this one " + std::to_string(cells.size()));
        // With 10 rows, the first line read gets r = 9 and the tenth r = 0.
        const int r = kRows - 1 - p_.rows;
        for (int c = 0; c < kColumns; ++c) {
            const char ch = cells[static_cast<std::size_t>(c)];
            if (ch != '0' && ch != '1')
                return recordFail(lineNo, "grid cells are 0 (empty) or 1 (a brick)");
            // Cells are stored row by row from the bottom: with 7 columns, the second line read (r
            // = 8) puts its third cell (c = 2) at 8 * 7 + 2 = 58.
            p_.record.PositionBM[static_cast<std::size_t>(r * kColumns + c)] = ch - '0';
        }
        // bricks() counts the whole record, so this speaks for the one row only while that row is
        // read before any other.
        if (r == kTopBarRow && p_.record.bricks() > 0)
            return recordFail(lineNo, "a brick in the top row touches the top bar at the start");
        ++p_.rows;
    }

    // A key that was never seen gives the header's line, so each message still has a place to
    // point at.
    int lineOf(std::string_view key) const {
        auto it = p_.lines.find(key);
        return it == p_.lines.end() ? p_.headerLine : it->second;
    }

    // The only place that stores a record. Missing lines are looked for first, because the value
    // checks below would otherwise judge defaults that the file never gave.
    void close(int lastLine) {
        open_ = false;
        if (p_.broken) return;
        (void)lastLine;
        for (std::string_view key : {"counts", "tough", "timing"})
            if (!p_.lines.count(key))
                return recordFail(p_.headerLine, "no \"" + std::string(key) + "\" line");
        if (p_.number <= 20 && !p_.lines.count("reward"))
            return recordFail(p_.headerLine, "no \"reward\" line (levels 1 to 20 pay their own)");
        if (p_.rows != kRows)
            return recordFail(lineOf("grid"), "the grid has " + std::to_string(p_.rows) +
                                                  " rows of the 10 it needs");
        const LevelRecord& r = p_.record;
        // Written as a negated comparison, which would refuse a NaN too.
        if (!(r.HP > 0)) return recordFail(lineOf("tough"), "HP must be above 0");
        if (!(r.TimeUp > 0)) return recordFail(lineOf("timing"), "TimeUp must be above 0");
        if (!(r.LevelTime > 0)) return recordFail(lineOf("timing"), "LevelTime must be above 0");
        // Equal times pass. With a LevelTime of 90, star times of 30 and 60 are accepted, while 60
        // and 30 are refused.
        if (!(0 <= r.LevelTime2Star && r.LevelTime2Star <= r.LevelTime3Star &&
              r.LevelTime3Star <= r.LevelTime))
            return recordFail(lineOf("timing"), "the star times must keep 0 <= LevelTime2Star (" +
                                                    number(r.LevelTime2Star) +
                                                    ") <= LevelTime3Star (" +
                                                    number(r.LevelTime3Star) + ") <= LevelTime (" +
                                                    number(r.LevelTime) + ")");
        // An empty level 2 would make every fallback battle start without bricks.
        if (p_.number == 2 && r.bricks() == 0)
            return recordFail(lineOf("grid"),
                              "level 2 must place bricks: it is the fallback of every level");
        table_.levels[static_cast<std::size_t>(p_.number - 1)] = r;
    }

    // A view, so the file name must outlive the parser; parseLevelTable keeps both within one
    // call.
    std::string_view file_;
    LevelTable& table_;
    Pending p_;
    bool open_ = false;
    std::array<bool, LevelTable::kLevels> done_{};
};

}  // namespace

// Only cells equal to 1 count as bricks.
int LevelRecord::bricks() const {
    int n = 0;
    for (auto cell : PositionBM)
        n += cell == 1 ? 1 : 0;
    return n;
}

// Fills the first 2 * kColumns cells, which are rows 0 and 1 at the bottom of the grid; the other
// fields keep LevelRecord's defaults.
LevelRecord defaultPatternLevel() {
    LevelRecord r;
    for (int i = 0; i < 2 * kColumns; ++i)
        r.PositionBM[static_cast<std::size_t>(i)] = 1;
    return r;
}

// Numbers start at 1 and slots at 0. The pointer leads into this table, so it must not be used
// after the table is gone or its slot is reassigned.
const LevelRecord* LevelTable::level(int number) const {
    if (number < 1 || number > kLevels) return nullptr;
    const auto& slot = levels[static_cast<std::size_t>(number - 1)];
    return slot ? &*slot : nullptr;
}

LevelRecord LevelTable::fallback() const {
    if (const LevelRecord* two = level(2)) return *two;
    return defaultPatternLevel();
}

LevelTable parseLevelTable(std::string_view text, std::string_view file) {
    LevelTable table;
    Parser parser(file, table);
    // forEachLine runs to its end before finish is called with the line count, so the last record
    // is closed after all its lines are in.
    parser.finish(
        forEachLine(text, [&](int lineNo, std::string_view line) { parser.line(line, lineNo); }));
    // Added whether level 2 was absent or refused; a refused one has its own message as well.
    if (!table.level(2))
        table.errors.push_back(std::string(file) +
                               ": level 2 did not load; battles fall back to two rows of bricks");
    return table;
}

LevelTable loadLevelTable(const std::string& assetRoot) {
    return loadRecordFile<LevelTable>(assetRoot, kLevelFile, parseLevelTable,
                                      "battles fall back to two rows of bricks");
}

}  // namespace battle

namespace battle {

void copyLevel(const LevelTable& table, int number, LevelRecord& working) {
    const LevelRecord* r = table.level(number);
    if (!r) return;
    working.CountBM_Earth = r->CountBM_Earth;
    working.CountBM_Fire = r->CountBM_Fire;
    working.CountBM_Steel = r->CountBM_Steel;
    working.CountBM_Water = r->CountBM_Water;
    working.CountBM_Wood = r->CountBM_Wood;
    // Records above 20 carry no reward of their own, so copying these three would overwrite the
    // amounts the working record already holds.
    if (number <= 20) {
        working.Time_bonus = r->Time_bonus;
        working.Gold = r->Gold;
        working.Diamond = r->Diamond;
    }
    working.PositionBM = r->PositionBM;
    working.HP = r->HP;
    working.Defence = r->Defence;
    working.TimeUp = r->TimeUp;
    working.LevelTime = r->LevelTime;
    working.LevelTime2Star = r->LevelTime2Star;
    working.LevelTime3Star = r->LevelTime3Star;
}

}  // namespace battle
