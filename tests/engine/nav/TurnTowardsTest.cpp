/*
 * Checks that a rotation is turned towards the direction of a velocity by no more than a given
 * angle, and ends upright. A table gives start yaw, velocity and limit with the yaw expected, and
 * a separate test starts from a tilted rotation.
 */
#include "engine/nav/TurnTowards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Reads the heading from the forward vector: 0 along +z, 90 along +x, within -180 to 180 degrees.
float Yaw(Quat q) {
    Vec3 f = q.Forward();
    return std::atan2(f.x, f.z) * kRadToDeg;
}

struct Turn {
    const char* name;
    float startYaw;
    Vec3 velocity;
    float maxDegrees;
    float expectedYaw;
};

struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<Turn>& p) const { return p.param.name; }
};

class TurnTowardsTest : public ::testing::TestWithParam<Turn> {};

TEST_P(TurnTowardsTest, TurnsByAtMostTheLimitAndStaysUpright) {
    const Turn& t = GetParam();
    Quat result = TurnTowards(Quat::AngleAxis(t.startYaw, Vec3::Up()), t.velocity, t.maxDegrees);
    EXPECT_NEAR(Yaw(result), t.expectedYaw, 0.05f);
    EXPECT_NEAR(result.Up().y, 1.0f, 1e-4f);
}

// In the short-way row the velocity heads to about -101 degrees. From 170 that is 89 degrees
// across the 180 mark, so a turn of 20 gives 190, read back as -170.
INSTANTIATE_TEST_SUITE_P(
    Table, TurnTowardsTest,
    ::testing::Values(
        Turn{"LimitedTurnRight", 0, {1, 0, 0}, 30, 30}, Turn{"LimitedTurnLeft", 0, {-1, 0, 0}, 30, -30},
        Turn{"ReachesTheHeadingWithinTheLimit", 0, {1, 0, 0}, 120, 90},
        Turn{"TakesTheShortWayRound", 170, {-1, 0, -0.2f}, 20, -170},
        Turn{"IgnoresClimbing", 0, {0, -3, 1}, 90, 0}, Turn{"StandingStillKeepsTheHeading", 45, {}, 90, 45},
        Turn{"FallingStraightDownKeepsTheHeading", 45, {0, -9, 0}, 90, 45},
        Turn{"NoTurnAllowed", 0, {1, 0, 0}, 0, 0},
        Turn{"NaNLimitKeepsTheHeading", 10, {1, 0, 0}, std::numeric_limits<float>::quiet_NaN(), 10}),
    CaseName{});

// The heading already matches the velocity, so the 20 degrees of tilt are all there is to turn. A
// limit of 90 removes them fully; a limit of 5 leaves 15.
TEST(TurnTowards, RightsATiltedRotationAsItTurns) {
    Quat tilted = Quat::Euler(20, 0, 0);
    Quat result = TurnTowards(tilted, {0, 0, 1}, 90);
    EXPECT_NEAR(Angle(result, Quat::Identity()), 0, 0.05f);
    Quat partial = TurnTowards(tilted, {0, 0, 1}, 5);
    EXPECT_NEAR(Angle(partial, tilted), 5, 0.05f);
}

}  // namespace
}  // namespace engine
