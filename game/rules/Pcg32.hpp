// PCG32 (O'Neill's "PCG-XSH-RR 64/32"): 64 bits of state stepped as a linear congruential
// generator, 32-bit outputs by an xorshift and a rotation. Written out here, not taken from the
// platform, so that one seed gives the same numbers on every device, compiler and library: the
// daily puzzle and its replays depend on it.
#pragma once

#include <cstdint>

namespace game {

class Pcg32 {
public:
    static constexpr std::uint64_t Multiplier = 6364136223846793005ULL;

    // The published seeding: `sequence` picks one of 2^63 streams, `state` the place in it.
    constexpr Pcg32(std::uint64_t state, std::uint64_t sequence)
        : increment_((sequence << 1U) | 1U) {
        Next();
        state_ += state;
        Next();
    }

    constexpr std::uint32_t Next() {
        const std::uint64_t old = state_;
        state_ = old * Multiplier + increment_;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
        const auto rotation = static_cast<std::uint32_t>(old >> 59U);
        return (shifted >> rotation) | (shifted << ((32U - rotation) & 31U));
    }

    // Uniform in [0, bound) without the bias of a plain modulo: outputs below 2^32 mod bound are
    // drawn again (the published bounded draw). 0 for a bound of 0.
    constexpr std::uint32_t Bounded(std::uint32_t bound) {
        if (bound == 0) {
            return 0;
        }
        const std::uint32_t threshold = (0U - bound) % bound;
        for (;;) {
            const std::uint32_t r = Next();
            if (r >= threshold) {
                return r % bound;
            }
        }
    }

    // The shape the tray's draws ask for: uniform from min (inclusive) to max (exclusive), min
    // when the range is empty.
    constexpr int Range(int min, int max) {
        if (max <= min) {
            return min;
        }
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + Bounded(span));
    }

    friend constexpr bool operator==(const Pcg32&, const Pcg32&) = default;

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_;
};

}  // namespace game
