// The game's float trigonometry: within one unit in the last place of the exact value over
// every range the game, the physics and the navigation use and far past them, and the C
// library's rules for zeros, infinities and NaNs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Trig.h"

namespace engine {
namespace {

// Floats apart, counting both signs' floats in order (so -0 and +0 are one apart).
std::int64_t UlpsApart(float a, float b) {
    // Within one sign, neighbouring floats have neighbouring bit patterns, so the pattern without
    // its sign bit ranks them by size; negating it for negative floats puts both signs on one
    // scale. 1.0f is 0x3f800000 and the next float up 0x3f800001, so they are 1 apart.
    auto ordered = [](float f) {
        std::int32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7fffffff) : static_cast<std::int64_t>(bits);
    };
    // The difference needs 64 bits: the largest finite floats of opposite sign are 2 * 0x7f7fffff
    // apart, about 4.28 billion, which no 32-bit signed integer holds.
    return std::llabs(ordered(a) - ordered(b));
}

// Floats spread over [low, high]: evenly, and also by magnitude from the smallest normal up,
// each `ratio` times the one before.
std::vector<float> Spread(float low, float high, int count, float ratio = 1.0137f) {
    std::vector<float> values;
    for (int i = 0; i <= count; ++i)
        values.push_back(low + (high - low) * static_cast<float>(i) / count);
    const float largest = std::max(std::fabs(low), std::fabs(high));
    // Even steps hardly touch small values: 200000 of them from -100 to 100 lie 0.001 apart.
    // Multiplying instead gives every doubling the same share, about 51 values at the default
    // ratio. Near the top of the float range the product can overflow to infinity, which also ends
    // the loop.
    for (float m = 1.1754944e-38f; m <= largest; m *= ratio) {
        // Each sign is tested against the range by itself, so a range that is not symmetric gets
        // only the values that lie in it.
        if (m >= low && m <= high) values.push_back(m);
        if (-m >= low && -m <= high) values.push_back(-m);
    }
    return values;
}

// One function under test with its reference and the range, ends included, from which Spread draws
// the inputs.
struct OneArgument {
    std::string name;
    std::function<float(float)> ours;
    std::function<double(double)> exact;  // the double-precision function, far closer than a float's unit
    float low, high;
};

TEST(TrigTest, EachFunctionIsWithinOneUnitInTheLastPlaceOfTheExactValue) {
    const std::vector<OneArgument> cases = {
        {"sin", Sin, [](double x) { return std::sin(x); }, -100.0f, 100.0f},
        {"sin far", Sin, [](double x) { return std::sin(x); }, -3.4e38f, 3.4e38f},
        {"cos", Cos, [](double x) { return std::cos(x); }, -100.0f, 100.0f},
        {"cos far", Cos, [](double x) { return std::cos(x); }, -3.4e38f, 3.4e38f},
        {"tan", Tan, [](double x) { return std::tan(x); }, -100.0f, 100.0f},
        {"tan far", Tan, [](double x) { return std::tan(x); }, -3.4e38f, 3.4e38f},
        {"asin", Asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        {"acos", Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"atan", Atan, [](double x) { return std::atan(x); }, -3.4e38f, 3.4e38f},
        {"atan near", Atan, [](double x) { return std::atan(x); }, -4.0f, 4.0f},
    };
    for (const OneArgument& c : cases) {
        int off = 0, worst = 0;
        float worstAt = 0;
        for (const float x : Spread(c.low, c.high, 200000)) {
            // The reference is worked out in double and rounded once to float, which gives the
            // float the function should return.
            const float expected = static_cast<float>(c.exact(x));
            const auto apart = UlpsApart(c.ours(x), expected);
            // Two limits are kept apart: worst bounds the largest error, while off counts the
            // inputs that miss the expected float at all. An error of 1 is allowed, but only on
            // fewer than 20 inputs a case.
            if (apart != 0) ++off;
            if (apart > worst) {
                worst = static_cast<int>(apart);
                worstAt = x;
            }
        }
        EXPECT_LE(worst, 1) << c.name << " at " << worstAt;
        // Nearly always the nearest float, not merely near it.
        EXPECT_LT(off, 20) << c.name;
    }
}

TEST(TrigTest, AnAngleOfTwoIsWithinOneUnitInTheLastPlaceOfTheExactValue) {
    // Every y is paired with every x, so the list is kept much coarser than above: a little over a
    // thousand coordinates already make more than a million pairs.
    const std::vector<float> coordinates = Spread(-1e4f, 1e4f, 300, 1.3f);
    int worst = 0;
    for (const float y : coordinates) {
        for (const float x : coordinates) {
            const float expected =
                static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
            worst = std::max(worst, static_cast<int>(UlpsApart(Atan2(y, x), expected)));
        }
    }
    EXPECT_LE(worst, 1);
}

// One row of the table: the result is computed while the table is built, and the loop below only
// compares.
struct SpecialValue {
    std::string what;
    float got;
    float expected;  // NaN: any NaN
};

TEST(TrigTest, ZerosInfinitiesAndNansFollowTheCLibrarysRules) {
    constexpr float inf = INFINITY;
    constexpr float nan = NAN;
    // These are the floats nearest to the exact angles, not the angles themselves, so results can
    // be compared with them exactly.
    constexpr float pi = 3.14159274f, halfPi = 1.57079637f, quarterPi = 0.785398185f;
    const SpecialValue cases[] = {
        {"sin(-0)", Sin(-0.0f), -0.0f},
        {"sin(+0)", Sin(0.0f), 0.0f},
        {"cos(-0)", Cos(-0.0f), 1.0f},
        {"tan(-0)", Tan(-0.0f), -0.0f},
        {"asin(-0)", Asin(-0.0f), -0.0f},
        {"atan(-0)", Atan(-0.0f), -0.0f},
        {"sin(smallest)", Sin(1e-45f), 1e-45f},
        {"sin(pi/2)", Sin(halfPi), 1.0f},
        {"cos(pi)", Cos(pi), -1.0f},
        {"sin(inf)", Sin(inf), nan},
        {"cos(-inf)", Cos(-inf), nan},
        {"tan(inf)", Tan(inf), nan},
        {"sin(nan)", Sin(nan), nan},
        {"cos(nan)", Cos(nan), nan},
        {"asin(1)", Asin(1.0f), halfPi},
        {"asin(-1)", Asin(-1.0f), -halfPi},
        {"asin(1.0000001)", Asin(1.0000001f), nan},
        {"acos(1)", Acos(1.0f), 0.0f},
        {"acos(-1)", Acos(-1.0f), pi},
        {"acos(0)", Acos(0.0f), halfPi},
        {"acos(-2)", Acos(-2.0f), nan},
        {"acos(nan)", Acos(nan), nan},
        {"atan(inf)", Atan(inf), halfPi},
        {"atan(-inf)", Atan(-inf), -halfPi},
        {"atan2(+0, +0)", Atan2(0.0f, 0.0f), 0.0f},
        {"atan2(-0, +0)", Atan2(-0.0f, 0.0f), -0.0f},
        {"atan2(+0, -0)", Atan2(0.0f, -0.0f), pi},
        {"atan2(-0, -0)", Atan2(-0.0f, -0.0f), -pi},
        {"atan2(+0, -1)", Atan2(0.0f, -1.0f), pi},
        {"atan2(-0, -1)", Atan2(-0.0f, -1.0f), -pi},
        {"atan2(1, 0)", Atan2(1.0f, 0.0f), halfPi},
        {"atan2(-1, -0)", Atan2(-1.0f, -0.0f), -halfPi},
        {"atan2(1, 1)", Atan2(1.0f, 1.0f), quarterPi},
        {"atan2(-1, -1)", Atan2(-1.0f, -1.0f), -3 * quarterPi},
        {"atan2(inf, inf)", Atan2(inf, inf), quarterPi},
        {"atan2(inf, -inf)", Atan2(inf, -inf), 2.3561945f},
        {"atan2(-inf, 5)", Atan2(-inf, 5.0f), -halfPi},
        {"atan2(5, inf)", Atan2(5.0f, inf), 0.0f},
        {"atan2(-5, inf)", Atan2(-5.0f, inf), -0.0f},
        {"atan2(5, -inf)", Atan2(5.0f, -inf), pi},
        {"atan2(-5, -inf)", Atan2(-5.0f, -inf), -pi},
        {"atan2(nan, 1)", Atan2(nan, 1.0f), nan},
        {"atan2(1, nan)", Atan2(1.0f, nan), nan},
    };
    for (const SpecialValue& c : cases) {
        // A NaN is unequal to everything, itself included, so it needs a test of its own. The sign
        // check is skipped too, since the sign of a NaN is not part of the rule.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(c.got)) << c.what << " is " << c.got;
            continue;
        }
        EXPECT_EQ(c.got, c.expected) << c.what;
        // -0.0f equals 0.0f, so the comparison above would accept +0 for atan2(-5, inf), where -0
        // is expected; only the sign bit tells them apart.
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected)) << c.what << " has the wrong sign";
    }
}

}  // namespace
}  // namespace engine
