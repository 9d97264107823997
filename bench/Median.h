#pragma once

#include <algorithm>
#include <vector>

namespace bench {

// The middle one of some measured runs (the upper middle of an even count); 0 for none.
inline double median(std::vector<double> runs) {
    if (runs.empty()) return 0;
    const auto middle = runs.begin() + static_cast<std::ptrdiff_t>(runs.size() / 2);
    std::nth_element(runs.begin(), middle, runs.end());
    return *middle;
}

}  // namespace bench
