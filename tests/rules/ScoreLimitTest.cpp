// Adding a drop's points to a score: it stops at the bound instead of overflowing.
#include "game/rules/ScoreLimit.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(ScoreLimit, AddingStopsAtTheBoundAndNeverOverflows) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    struct Case {
        int score;
        int points;
        int sum;
    };
    const Case cases[] = {
        {0, 0, 0},
        {27, 12, 39},
        {kMaxScore - kMostDropPoints, kMostDropPoints, kMaxScore},
        {kMaxScore - 3, 2, kMaxScore - 1},
        {kMaxScore - 3, 3, kMaxScore},
        {kMaxScore - 3, 4, kMaxScore},
        {kMaxScore, kMostDropPoints, kMaxScore},
        {kLargest, kLargest, kMaxScore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " + " << c.points);
        EXPECT_EQ(AddPoints(c.score, c.points), c.sum);
    }
}

}  // namespace
}  // namespace game
