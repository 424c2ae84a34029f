// What each kind of tween hands its setter, and how bad arguments are handled.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Checks the values that float, vector, colour, rotation and punch tweens pass to their setters
// while Advance is fed fixed steps. Values on the way are compared within a tolerance, but the
// final one must equal the target exactly, so that rounding does not remain in an object after its
// tween. The table of bad inputs pairs a call that starts a tween with the outcome after one
// frame. Its test empties the log before that call, so the error line it then finds belongs to the
// call.
void ExpectVecNear(Vec3 a, Vec3 b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(TweenValueTest, VectorAndColourMoveComponentwiseAndEndExactly) {
    TweenSystem tweens;
    Vec3 position;
    Color colour;
    TweenId move = tweens.To(Vec3{0, 0, 0}, Vec3{2, -4, 6}, 1.0f, [&](Vec3 v) { position = v; });
    TweenId tint =
        tweens.To(Color{1, 1, 1, 1}, Color{0.5f, 0.5f, 0.5f, 1}, 1.0f, [&](Color c) { colour = c; });
    tweens.SetEase(move, Ease::Linear);
    tweens.SetEase(tint, Ease::Linear);
    tweens.Advance(0.25f, 0.25f);
    // A quarter of the way: 2, -4 and 6 become 0.5, -1 and 1.5, and a colour channel going from 1
    // to 0.5 stands at 0.875.
    ExpectVecNear(position, {0.5f, -1, 1.5f});
    EXPECT_NEAR(colour.r, 0.875f, 1e-6f);
    EXPECT_NEAR(colour.b, 0.875f, 1e-6f);
    EXPECT_EQ(colour.a, 1.0f);
    tweens.Advance(0.75f, 0.75f);
    EXPECT_EQ(position, (Vec3{2, -4, 6}));
    EXPECT_EQ(colour, (Color{0.5f, 0.5f, 0.5f, 1}));
}

// Angles are in degrees. The quarter and halfway rows are checked at 0.25 s and 0.5 s of a one
// second linear tween.
struct RotationCase {
    const char* name;
    Vec3 fromEuler, toEuler;
    Vec3 quarterEuler;  // where the shortest way, at an even turning speed, passes at a quarter
    Vec3 halfwayEuler;
};

class TweenRotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(TweenRotationTest, TakesTheShortestWayAndEndsOnTheTarget) {
    const RotationCase& c = GetParam();
    TweenSystem tweens;
    Quat rotation;
    Quat target = Quat::Euler(c.toEuler);
    TweenId id = tweens.To(Quat::Euler(c.fromEuler), target, 1.0f, [&](Quat q) { rotation = q; });
    tweens.SetEase(id, Ease::Linear);
    tweens.Advance(0.25f, 0.25f);
    EXPECT_LT(Angle(rotation, Quat::Euler(c.quarterEuler)), 0.05f);
    tweens.Advance(0.25f, 0.25f);
    EXPECT_LT(Angle(rotation, Quat::Euler(c.halfwayEuler)), 0.05f);
    tweens.Advance(0.5f, 0.5f);
    // Exact equality with the normalised target: the last value is the end rotation itself, not
    // the result of a blend.
    EXPECT_EQ(rotation, target.Normalized());
}

// AcrossZero goes 20 degrees through zero instead of 340 the other way, so a quarter is at 5.
// WheelPointer turns 160 degrees, wide enough to tell even turning from a plain normalised blend,
// which would stand near 45.5 instead of 40 at a quarter.
INSTANTIATE_TEST_SUITE_P(
    Rotations, TweenRotationTest,
    ::testing::Values(RotationCase{"QuarterTurn", {0, 0, 0}, {0, 90, 0}, {0, 22.5f, 0}, {0, 45, 0}},
                      RotationCase{"AcrossZero", {0, 10, 0}, {0, 350, 0}, {0, 5, 0}, {0, 0, 0}},
                      RotationCase{"Roll", {0, 0, 0}, {0, 0, -15}, {0, 0, -3.75f}, {0, 0, -7.5f}},
                      RotationCase{"WheelPointer", {0, 0, 80}, {0, 0, -80}, {0, 0, 40}, {0, 0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TweenValueTest, OvershootingEasesCarryRotationsPastTheTarget) {
    TweenSystem tweens;
    float widest = 0;
    Quat target = Quat::Euler(0, 90, 0);
    // The overshoot is gone again by the end of the tween, so the setter keeps the widest angle
    // seen on the way.
    TweenId id = tweens.To(Quat::Identity(), target, 1.0f,
                           [&](Quat q) { widest = std::max(widest, Angle(Quat::Identity(), q)); });
    tweens.SetEase(id, Ease::OutBack);
    for (int i = 0; i < 20; ++i)
        tweens.Advance(0.05f, 0.05f);
    // The target is 90 degrees away, so this fails if progress above 1 is clamped for rotations.
    EXPECT_GT(widest, 95.0f);
}

TEST(TweenValueTest, PunchSwingsAroundItsOriginAndComesToRestExactlyThere) {
    TweenSystem tweens;
    const Vec3 origin{1, 1, 1};
    const Vec3 punch{-0.105f, 0.11f, 1};
    Vec3 scale = origin;
    int sideChanges = 0;
    float lastSide = 0;
    bool completed = false;
    TweenId id = tweens.Punch(origin, punch, 1.0f, 4, 0.1f, [&](Vec3 v) {
        scale = v;
        // The sign tells the side: positive towards the punch, negative opposite to it, zero at
        // the origin.
        float side = Dot(v - origin, punch);
        // lastSide starts at 0, so the first move towards the punch counts as one change. Values
        // exactly at the origin are left out and cannot count as a crossing.
        if (side != 0 && (side > 0) != (lastSide > 0)) ++sideChanges;
        if (side != 0) lastSide = side;
    });
    tweens.SetEase(id, Ease::OutCirc);
    tweens.OnComplete(id, [&] {
        completed = true;
        EXPECT_EQ(scale, origin) << "the last value is the origin itself";
    });
    for (int i = 0; i < 60 && !completed; ++i)
        tweens.Advance(1.0f / 60, 1.0f / 60);
    // Without this, a completion that never came would also skip the exact check inside its
    // callback unnoticed.
    EXPECT_TRUE(completed);
    EXPECT_GE(sideChanges, 5) << "four swings must cross the origin back and forth";
}

struct BadInputCase {
    const char* name;
    // Takes calls by reference because the setters go on counting in the test's own variable after
    // start has returned.
    std::function<TweenId(TweenSystem&, int& calls)> start;
    // False where the call must hand back a null id, as for an empty setter.
    bool yieldsTween;
    int callsAfterOneFrame;  // setter calls after one Advance of 0.1 s
    bool activeAfterOneFrame;
};

const BadInputCase kBadInputs[] = {
    {"NegativeDurationJumpsToTheEnd",
     [](TweenSystem& t, int& calls) { return t.To(0.0f, 1.0f, -2.0f, [&](float) { ++calls; }); }, true, 1,
     false},
    {"NanDurationJumpsToTheEnd",
     [](TweenSystem& t, int& calls) { return t.To(0.0f, 1.0f, std::nanf(""), [&](float) { ++calls; }); },
     true, 1, false},
    {"InfiniteDurationJumpsToTheEnd",
     [](TweenSystem& t, int& calls) {
         return t.To(Vec3{}, Vec3{1, 1, 1}, INFINITY, [&](Vec3) { ++calls; });
     },
     true, 1, false},
    {"EmptyFloatSetter", [](TweenSystem& t, int&) { return t.To(0.0f, 1.0f, 1.0f, nullptr); }, false, 0,
     false},
    {"EmptyVectorSetter", [](TweenSystem& t, int&) { return t.To(Vec3{}, Vec3{}, 1.0f, nullptr); }, false, 0,
     false},
    {"EmptyRotationSetter", [](TweenSystem& t, int&) { return t.To(Quat{}, Quat{}, 1.0f, nullptr); }, false,
     0, false},
    {"EmptyColourSetter", [](TweenSystem& t, int&) { return t.To(Color{}, Color{}, 1.0f, nullptr); }, false,
     0, false},
    {"EmptyPunchSetter",
     [](TweenSystem& t, int&) {
         return t.Punch(Vec3{}, Vec3{1, 0, 0}, 1, 3, 1, nullptr);
     },
     false, 0, false},
    {"PunchWithoutVibrato",
     [](TweenSystem& t, int& calls) {
         return t.Punch(Vec3{}, Vec3{1, 0, 0}, 1, 0, 1, [&](Vec3) { ++calls; });
     },
     true, 1, true},
    {"PunchElasticityAboveOne",
     [](TweenSystem& t, int& calls) {
         return t.Punch(Vec3{}, Vec3{1, 0, 0}, 1, 2, 3, [&](Vec3) { ++calls; });
     },
     true, 1, true},
    {"LoopCountBelowEndless",
     [](TweenSystem& t, int& calls) {
         // The frame of 0.1 s is twice this length, so a second play would show as a tween still
         // active or as an extra call.
         TweenId id = t.To(0.0f, 1.0f, 0.05f, [&](float) { ++calls; });
         t.SetLoops(id, -7, LoopType::Restart);  // plays once
         return id;
     },
     true, 1, false},
    {"EndlessLoopOfAZeroLengthTween",
     [](TweenSystem& t, int& calls) {
         // A play that takes no time would never use up the frame, so repeating it without end
         // could not return from Advance.
         TweenId id = t.To(0.0f, 1.0f, 0.0f, [&](float) { ++calls; });
         t.SetLoops(id, kLoopForever, LoopType::Yoyo);  // plays once instead of hanging
         return id;
     },
     true, 1, false},
    {"NegativeDelay",
     [](TweenSystem& t, int& calls) {
         TweenId id = t.To(0.0f, 1.0f, 1.0f, [&](float) { ++calls; });
         t.SetDelay(id, -3.0f);  // starts at once
         return id;
     },
     true, 1, true},
};

class TweenBadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(TweenBadInputTest, LogsAnErrorAndCarriesOnWithASaneDefault) {
    const BadInputCase& c = GetParam();
    log::TakeLines();
    TweenSystem tweens;
    int calls = 0;
    TweenId id = c.start(tweens, calls);
    EXPECT_EQ(!id.IsNull(), c.yieldsTween);
    // Taken before Advance, so the error has to come from the call that starts or sets up the
    // tween.
    std::vector<log::Line> lines = log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, log::Level::Error);
    EXPECT_NE(lines[0].text.find("tween"), std::string::npos) << lines[0].text;
    tweens.Advance(0.1f, 0.1f);
    EXPECT_EQ(calls, c.callsAfterOneFrame);
    // Rows without a tween ask with a null id here, which must count as not active.
    EXPECT_EQ(tweens.IsActive(id), c.activeAfterOneFrame);
}

INSTANTIATE_TEST_SUITE_P(BadInputs, TweenBadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace engine
