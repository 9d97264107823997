/*
 * Turns the text of a level into a grid of cells, or into one message that names the file, line
 * and column of the first problem. loadLevelFile reads the asset and hands its text to parseLevel,
 * which goes line by line and maps each character through cellOf. What needs the whole text, a
 * start and complete door pairs, is checked after the loop. The grid is moved into the result only
 * as the last step, so a refused level carries an error and no grid.
 */
#include "puzzle/LevelFile.h"

#include <cstdio>

#include "engine/AssetFile.h"

namespace puzzle {

namespace {

// Nullopt and Cell::None differ: a space or '-' is a valid empty cell, while an unmapped
// character, lowercase letters included, makes parseLevel refuse the text.
std::optional<Cell> cellOf(char c) {
    switch (c) {
        case '#':
            return Cell::Wall;
        case 'X':
            return Cell::Spike;
        case '.':
            return Cell::Floor;
        case 'S':
            return Cell::Start;
        case 'M':
            return Cell::Magnet;
        case 'A':
            return Cell::DoorA;
        case 'B':
            return Cell::DoorB;
        case 'I':
            return Cell::DoorIn;
        case 'O':
            return Cell::DoorOut;
        case ' ':
        case '-':
            return Cell::None;
        default:
            return std::nullopt;
    }
}

std::string where(std::string_view file, int line, int column) {
    return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

// A tab shows as 0x09. The cast matters where char is signed: byte 0xe9 would otherwise widen to a
// negative int and print as 0xffffffe9, cut short by the buffer.
std::string shown(char c) {
    if (c >= 0x21 && c <= 0x7e) return std::string("'") + c + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned char>(c));
    return hex;
}

}  // namespace

Cell LevelGrid::at(int row, int column) const {
    // Positions outside the grid, or past the end of a short row, read as None, so callers can
    // probe neighbours without checking bounds.
    if (row < 1 || row > static_cast<int>(rows.size())) return Cell::None;
    const auto& r = rows[row - 1];
    if (column < 1 || column > static_cast<int>(r.size())) return Cell::None;
    return r[column - 1];
}

LevelFileResult parseLevel(std::string_view text, std::string_view file) {
    LevelFileResult result;
    LevelGrid grid;
    struct Seen {
        int line = 0, column = 0;
    };
    Seen start, doorA, doorB, doorIn, doorOut;
    int line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(pos, end - pos);
        pos = end + 1;
        // Counts comment lines too, so messages match the text; the grid row is grid.rows.size()
        // instead.
        ++line;
        // With CRLF line ends the '\r' would otherwise be refused as an unknown character.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (!l.empty() && l.front() == ';') continue;
        // After 14 stored rows only lines of spaces and dashes, or empty ones, may follow.
        if (static_cast<int>(grid.rows.size()) == LevelGrid::kMaxRows) {
            if (l.find_first_not_of(" -") == std::string_view::npos) continue;
            result.error =
                where(file, line, 1) + "more than " + std::to_string(LevelGrid::kMaxRows) + " rows";
            return result;
        }
        std::vector<Cell> row;
        for (std::size_t i = 0; i < l.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            const std::optional<Cell> cell = cellOf(l[i]);
            if (!cell) {
                result.error = where(file, line, column) + "unknown character " + shown(l[i]);
                return result;
            }
            // Padding beyond column 10 is dropped, not stored. Unknown characters were already
            // refused above, even out here.
            if (column > LevelGrid::kMaxColumns) {
                if (*cell == Cell::None) continue;
                result.error = where(file, line, column) + "row longer than " +
                               std::to_string(LevelGrid::kMaxColumns) + " blocks";
                return result;
            }
            Seen* once = *cell == Cell::Start     ? &start
                         : *cell == Cell::DoorA   ? &doorA
                         : *cell == Cell::DoorB   ? &doorB
                         : *cell == Cell::DoorIn  ? &doorIn
                         : *cell == Cell::DoorOut ? &doorOut
                                                  : nullptr;
            if (once) {
                if (once->line) {
                    result.error = where(file, line, column) + "a second " +
                                   (once == &start ? std::string("start") : "door " + shown(l[i])) +
                                   " (the first is at " + std::to_string(once->line) + ":" +
                                   std::to_string(once->column) + ")";
                    return result;
                }
                *once = {line, column};
            }
            row.push_back(*cell);
        }
        grid.rows.push_back(std::move(row));
        if (start.line && !grid.startRow && start.line == line) {
            grid.startRow = static_cast<int>(grid.rows.size());
            grid.startColumn = start.column;
        }
    }
    // Trailing blank rows are no rows at all.
    while (!grid.rows.empty()) {
        // An empty row stays blank because the loop has nothing to test. Blank rows between others
        // are kept, which preserves row numbers.
        bool blank = true;
        for (Cell c : grid.rows.back())
            blank = blank && c == Cell::None;
        if (!blank) break;
        grid.rows.pop_back();
    }
    if (!start.line) {
        result.error = where(file, line ? line : 1, 1) + "no start 'S'";
        return result;
    }
    // Looks one way only, hence the two calls per pair below. Returning false once an error is set
    // ends the || chain, so the first message is not overwritten.
    auto partner = [&](const Seen& a, const Seen& b, char has, char lacks) {
        if (a.line && !b.line)
            result.error = where(file, a.line, a.column) + "door '" + has +
                           "' without its partner '" + lacks + "'";
        return result.error.empty();
    };
    if (!partner(doorA, doorB, 'A', 'B') || !partner(doorB, doorA, 'B', 'A') ||
        !partner(doorIn, doorOut, 'I', 'O') || !partner(doorOut, doorIn, 'O', 'I'))
        return result;
    result.grid = std::move(grid);
    return result;
}

LevelFileResult loadLevelFile(const std::string& path, std::string_view shownName) {
    engine::AssetError why;
    std::optional<std::string> text = engine::readAsset(path, &why);
    if (!text) {
        LevelFileResult result;
        result.error = std::string(shownName) + ":1:1: cannot be read (" + why.reason + ")";
        return result;
    }
    return parseLevel(*text, shownName);
}

std::string levelFileName(std::string_view world, int level) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", level);
    return "levels/puzzle/" + std::string(world) + "/" + number + ".txt";
}

}  // namespace puzzle
