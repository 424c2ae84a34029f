// The game's random numbers are drawn by the same written-out steps in every build, so a seed
// gives the desktop and the browser the same play; these pin those steps.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(RandomTest, ASeedDrawsTheSameNumbersInEveryBuild) {
    // mt19937_64 seeded with 7 through the game's own steps; the browser build draws these too.
    Random dice(7);
    std::vector<int> rolls;
    for (int i = 0; i < 8; ++i)
        rolls.push_back(dice.Range(0, 6));
    EXPECT_EQ(rolls, (std::vector<int>{3, 0, 0, 0, 1, 0, 3, 4}));
    EXPECT_FLOAT_EQ(Random(7).Value(), 0.754385293f);
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndReachBothEnds) {
    struct Case {
        int min, maxExclusive;
    };
    for (Case range : {Case{0, 2}, Case{-3, 4}, Case{INT_MIN, INT_MAX}, Case{5, 6}}) {
        Random random(11);
        bool sawMin = false, sawLast = false;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(range.min, range.maxExclusive);
            ASSERT_GE(value, range.min);
            ASSERT_LT(value, range.maxExclusive);
            sawMin |= value == range.min;
            sawLast |= value == range.maxExclusive - 1;
        }
        if (static_cast<long long>(range.maxExclusive) - range.min <= 7) {
            EXPECT_TRUE(sawMin && sawLast) << range.min << ".." << range.maxExclusive;
        }
    }
    Random random(3);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);
}

}  // namespace
}  // namespace engine
