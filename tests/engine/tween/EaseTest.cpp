// Every ease against its closed form at the ends, a quarter and the middle, so a curve wired to
// the wrong formula (or In swapped with Out) shows up.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // the classic overshoot of the Back curves
constexpr float kBackInOut = kBack * 1.525f;

struct EaseCase {
    const char* name;
    Ease ease;
    float atQuarter;
    float atHalf;
};

// Back and elastic values worked out by hand from their curves:
// InBack(t) = t^2 ((s+1) t - s); OutBack(t) = 1 + (t-1)^2 ((s+1)(t-1) + s);
// InElastic(t) = -2^(10(t-1)) sin((t-1-p/4) 2pi/p), p = 0.3; OutElastic mirrors it.
const EaseCase kEaseCases[] = {
    {"Linear", Ease::Linear, 0.25f, 0.5f},
    {"InQuad", Ease::InQuad, 0.0625f, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f},
    {"InCubic", Ease::InCubic, 0.015625f, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.578125f, 0.875f},
    {"InOutCubic", Ease::InOutCubic, 0.0625f, 0.5f},
    {"InSine", Ease::InSine, 1 - std::cos(kPi / 8), 1 - std::cos(kPi / 4)},
    {"OutSine", Ease::OutSine, std::sin(kPi / 8), std::sin(kPi / 4)},
    {"InOutSine", Ease::InOutSine, (1 - std::cos(kPi / 4)) / 2, 0.5f},
    {"InExpo", Ease::InExpo, std::pow(2.0f, -7.5f), std::pow(2.0f, -5.0f)},
    {"OutExpo", Ease::OutExpo, 1 - std::pow(2.0f, -2.5f), 1 - std::pow(2.0f, -5.0f)},
    {"InOutExpo", Ease::InOutExpo, std::pow(2.0f, -5.0f) / 2, 0.5f},
    {"InCirc", Ease::InCirc, 1 - std::sqrt(1 - 0.0625f), 1 - std::sqrt(0.75f)},
    {"OutCirc", Ease::OutCirc, std::sqrt(1 - 0.5625f), std::sqrt(0.75f)},
    {"InOutCirc", Ease::InOutCirc, (1 - std::sqrt(0.75f)) / 2, 0.5f},
    {"InBack", Ease::InBack, 0.0625f * ((kBack + 1) * 0.25f - kBack), 0.25f * ((kBack + 1) * 0.5f - kBack)},
    {"OutBack", Ease::OutBack, 1 + 0.5625f * ((kBack + 1) * -0.75f + kBack),
     1 + 0.25f * ((kBack + 1) * -0.5f + kBack)},
    {"InOutBack", Ease::InOutBack, 0.5f * 0.25f * ((kBackInOut + 1) * 0.5f - kBackInOut), 0.5f},
    {"InElastic", Ease::InElastic, -std::pow(2.0f, -7.5f), -std::pow(2.0f, -5.0f) * 0.5f},
    {"OutElastic", Ease::OutElastic, 1 - std::pow(2.0f, -2.5f) * 0.5f, 1 + std::pow(2.0f, -5.0f) * 0.5f},
    {"InOutElastic", Ease::InOutElastic, 0.5f * std::pow(2.0f, -5.0f) * std::sin(50 * kPi / 180), 0.5f},
    {"InBounce", Ease::InBounce, 1 - (7.5625f * (0.75f - 2.25f / 2.75f) * (0.75f - 2.25f / 2.75f) + 0.9375f),
     1 - 0.765625f},
    {"OutBounce", Ease::OutBounce, 7.5625f * 0.0625f, 0.765625f},
    {"InOutBounce", Ease::InOutBounce, (1 - 0.765625f) / 2, 0.5f},
};

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, MatchesItsCurveAndLandsExactlyOnTheEnds) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(EaseProgress(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseProgress(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(EaseProgress(c.ease, 0.25f), c.atQuarter, 1e-4f);
    EXPECT_NEAR(EaseProgress(c.ease, 0.5f), c.atHalf, 1e-4f);
    // Outside 0..1 the progress is clamped, so a tween never runs past its ends.
    EXPECT_EQ(EaseProgress(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseProgress(c.ease, 1.5f), 1.0f);
    EXPECT_EQ(EaseProgress(c.ease, std::nanf("")), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseCurveTest, ::testing::ValuesIn(kEaseCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(EaseTest, EveryEaseHasARowInTheTable) {
    // The enum ends with InOutBounce; a new ease without a row would go untested.
    EXPECT_EQ(std::size(kEaseCases), static_cast<std::size_t>(Ease::InOutBounce) + 1);
    for (std::size_t i = 0; i < std::size(kEaseCases); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(kEaseCases[i].ease), i) << kEaseCases[i].name;
    }
}

}  // namespace
}  // namespace engine
