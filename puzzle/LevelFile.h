#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace puzzle {

// What stands on one cell of a level grid.
enum class Cell { None, Wall, Spike, Floor, Start, Magnet, DoorA, DoorB, DoorIn, DoorOut };

// One puzzle level as its text file gives it: rows 1..14 of up to 10 cells, row r column c at
// rows[r - 1][c - 1]; rows may be of different lengths.
struct LevelGrid {
    static constexpr int kMaxRows = 14;
    static constexpr int kMaxColumns = 10;

    std::vector<std::vector<Cell>> rows;
    int startRow = 0;  // 1-based
    int startColumn = 0;

    Cell at(int row, int column) const;
};

struct LevelFileResult {
    std::optional<LevelGrid> grid;
    // "assets/levels/puzzle/Main2/07.txt:3:5: unknown character 'Q'" when refused.
    std::string error;
};

// Parses a level's text; `file` names it in the messages.
LevelFileResult parseLevel(std::string_view text, std::string_view file);
// Reads and parses a level file; a missing or unreadable file is refused too.
LevelFileResult loadLevelFile(const std::string& path, std::string_view shownName);

// The path of a level below the asset folder: "levels/puzzle/Main2/07.txt".
std::string levelFileName(std::string_view world, int level);

}  // namespace puzzle
