// Our PCG32 against the published reference outputs, and its bounded draws.
#include "game/rules/Pcg32.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

namespace game {
namespace {

// Compares Pcg32 with known outputs and then checks the draws built on them. A generator is made
// from a state seed and a stream number, in that order, and equal pairs give equal sequences. The
// bounded and range tests use fixed seeds, so each run repeats the same draws.
TEST(Pcg32Test, GivesThePublishedDemoOutputsForSeed42OnStream54) {
    // The first round of the reference demo program's 32-bit outputs.
    constexpr std::array<std::uint32_t, 6> kExpected{0xa15c02b7U, 0x7b47f409U, 0xba1d3330U,
                                                     0x83d2f293U, 0xbfa4784bU, 0xcbed606eU};
    Pcg32 random(42U, 54U);
    for (const std::uint32_t expected : kExpected) {
        EXPECT_EQ(random.Next(), expected);
    }
}

TEST(Pcg32Test, TheStreamAndTheStateEachChangeTheSequence) {
    Pcg32 base(42U, 54U);
    Pcg32 otherState(43U, 54U);
    Pcg32 otherStream(42U, 55U);
    const std::uint32_t first = base.Next();
    EXPECT_NE(first, otherState.Next());
    EXPECT_NE(first, otherStream.Next());
    EXPECT_EQ(Pcg32(42U, 54U), Pcg32(42U, 54U));
}

TEST(Pcg32Test, BoundedDrawsStayInRangeAndReachEveryValue) {
    struct Case {
        std::uint32_t bound;
    };
    // With every value below the bound, a set as large as the bound means none was missed: for
    // bound 3 it must be {0, 1, 2}.
    for (const Case c : {Case{1}, Case{2}, Case{3}, Case{4}, Case{6}, Case{7}, Case{16}}) {
        Pcg32 random(7U, 1U);
        std::set<std::uint32_t> seen;
        for (int i = 0; i < 400; ++i) {
            const std::uint32_t value = random.Bounded(c.bound);
            ASSERT_LT(value, c.bound);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), c.bound) << "bound " << c.bound;
    }
    // A power of two leaves nothing to reject: the draw is the output's low bits.
    Pcg32 bounded(42U, 54U);
    // Both generators start alike. If Bounded(8) took more than one output for a draw, the two
    // would fall out of step and later comparisons would fail.
    Pcg32 raw(42U, 54U);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(bounded.Bounded(8), raw.Next() % 8U);
    }
}

TEST(Pcg32Test, RangeCoversItsHalfOpenIntervalAndAnEmptyOneGivesItsStart) {
    Pcg32 random(1U, 1U);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // The copy holds the state before the two empty ranges, so comparing it afterwards shows
    // whether either call advanced the generator.
    const Pcg32 before = random;
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
    EXPECT_EQ(random, before) << "an empty range draws nothing";
}

}  // namespace
}  // namespace game
