/*
 * Records the values of static variables and puts them back on request, whatever changed them in
 * between.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "engine/StaticDefaults.h"

namespace {

struct Scores {
    static inline int Gold = 100;
    static inline std::string Mode = "Main";
    static inline std::array<std::optional<float>, 3> Cells{};
};

TEST(StaticDefaults, PutBackWhatTheStaticsHeldWhenFirstRecorded) {
    const auto reset = engine::defaults(Scores::Gold, Scores::Mode, Scores::Cells);
    Scores::Gold = 7;
    Scores::Mode = "Main3";
    Scores::Cells[1] = 2.5f;
    // A second registration, as every new engine makes, keeps the first record.
    const auto again = engine::defaults(Scores::Gold, Scores::Mode);
    again();
    EXPECT_EQ(Scores::Gold, 100);
    EXPECT_EQ(Scores::Mode, "Main");
    // again was made without Cells, so calling it leaves the 2.5 in place; reset covers all three
    // and empties the cell.
    EXPECT_EQ(Scores::Cells[1], 2.5f);
    reset();
    EXPECT_FALSE(Scores::Cells[1].has_value());
}

}  // namespace
