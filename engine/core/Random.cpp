/*
 * Draws integers and floats from one generator, so both advance the same sequence.
 */
#include "engine/core/Random.hpp"

namespace engine {

Random::Random() : generator_(std::random_device{}()) {}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both ends: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(generator_);
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0F, 1.0F)(generator_);
}

}  // namespace engine
