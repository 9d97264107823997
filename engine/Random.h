#pragma once

#include <cstdint>

namespace engine {

// The game's seeded random numbers: the same seed gives the same sequence on every machine.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed) { state_ = seed ^ 0x9E3779B97F4A7C15ull; }

    std::uint64_t next() {
        // splitmix64: small, fast and identical everywhere.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Integer in [lo, hi) (lo when the range is empty).
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
        return lo + static_cast<int>(next() % span);
    }
    // Float in [lo, hi].
    float range(float lo, float hi) {
        double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
        return static_cast<float>(lo + (hi - lo) * unit);
    }

  private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
