// The shared random generator: uniform integers in [min, max). Unseeded unless a test or the
// headless runner seeds it, so that a seeded run repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    Random();

    void Seed(std::uint32_t seed) { generator_.seed(seed); }

    // A uniform integer from min (inclusive) to max (exclusive); min when the range is empty.
    int Range(int min, int max);

    // A uniform float in [0, 1).
    float Value();

private:
    std::mt19937 generator_;
};

}  // namespace engine
