// The punch curve: how many swings, how far each side reaches, and that it comes to rest.

#include <gtest/gtest.h>

#include "engine/tween/Punch.h"

namespace engine {
namespace {

constexpr Vec3 kPunch{0, 2, 0};
constexpr int kSamples = 4000;

struct SwingCount {
    int towardPunch = 0;  // lobes on the punch's side
    int awayFromPunch = 0;
    float deepestAway = 0;  // furthest reach on the far side, as a fraction of the punch
};

SwingCount CountSwings(int vibrato, float elasticity) {
    SwingCount count;
    int side = 0;
    for (int i = 1; i < kSamples; ++i) {
        float along =
            Dot(PunchOffset(kPunch, static_cast<float>(i) / kSamples, vibrato, elasticity), kPunch) /
            kPunch.LengthSquared();
        int now = along > 1e-5f ? 1 : (along < -1e-5f ? -1 : 0);
        // A lobe begins wherever the offset leaves rest or changes side.
        if (now != 0 && now != side) (now > 0 ? count.towardPunch : count.awayFromPunch)++;
        side = now;
        count.deepestAway = std::min(count.deepestAway, along);
    }
    return count;
}

struct PunchCase {
    int vibrato;
    float elasticity;
    int towardPunch;
    int awayFromPunch;
};

class PunchSwingTest : public ::testing::TestWithParam<PunchCase> {};

TEST_P(PunchSwingTest, SwingsVibratoTimesAndReachesTheFarSideByElasticity) {
    const PunchCase& c = GetParam();
    SwingCount count = CountSwings(c.vibrato, c.elasticity);
    EXPECT_EQ(count.towardPunch, c.towardPunch);
    EXPECT_EQ(count.awayFromPunch, c.awayFromPunch);
    // The first far-side swing peaks near three quarters of the first oscillation, where the
    // shrinking envelope has taken about 3/(4 vibrato) of the size (the envelope's slope
    // shifts the peak a little, most with a single swing).
    float expectedDeepest = -c.elasticity * (1.0f - 3.0f / (4.0f * static_cast<float>(c.vibrato)));
    EXPECT_NEAR(count.deepestAway, expectedDeepest, 0.05f * c.elasticity + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PunchSwingTest,
                         ::testing::Values(PunchCase{1, 1.0f, 1, 1}, PunchCase{4, 1.0f, 4, 4},
                                           PunchCase{4, 0.1f, 4, 4}, PunchCase{10, 0.5f, 10, 10},
                                           PunchCase{4, 0.0f, 4, 0}));

TEST(PunchTest, StartsAndEndsAtRestAndFirstReachesAlmostTheWholePunch) {
    EXPECT_EQ(PunchOffset(kPunch, 0.0f, 4, 0.5f), Vec3::Zero());
    EXPECT_EQ(PunchOffset(kPunch, 1.0f, 4, 0.5f), Vec3::Zero());
    // First peak at 1/(4 vibrato) of the way, with the envelope at 1 - 1/16.
    Vec3 peak = PunchOffset(kPunch, 1.0f / 16.0f, 4, 0.5f);
    EXPECT_NEAR(peak.y, kPunch.y * (1.0f - 1.0f / 16.0f), 1e-5f);
    EXPECT_EQ(peak.x, 0.0f);
    EXPECT_EQ(peak.z, 0.0f);
}

TEST(PunchTest, OutOfRangeSettingsAreTamedInsteadOfBlowingUp) {
    // A vibrato below one still gives one swing; elasticity beyond 0..1 is clamped.
    EXPECT_EQ(PunchOffset(kPunch, 0.25f, 0, 1.0f), PunchOffset(kPunch, 0.25f, 1, 1.0f));
    EXPECT_EQ(PunchOffset(kPunch, 0.75f, 1, 5.0f), PunchOffset(kPunch, 0.75f, 1, 1.0f));
    EXPECT_EQ(PunchOffset(kPunch, 0.75f, 1, -1.0f), Vec3::Zero());
}

}  // namespace
}  // namespace engine
