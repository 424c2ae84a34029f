// When a tween moves and when it completes: first frame, duration, delay, zero length, clocks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;
using tween_test::Recorder;

// Drives tweens by hand: a test creates one with To, sets it up through the returned id, then
// feeds frame times to Advance and compares what the callbacks recorded. Advance takes the scaled
// time first and the unscaled time second, and no real clock is involved, so the numbers repeat
// from run to run. The callbacks write into locals of the test, which therefore have to stay alive
// while Advance is being called. Two parameterised suites cover the frame in which a tween ends
// and the clock it follows.
TEST(TweenTimingTest, MovesInItsFirstAdvanceAndCompletesRightAfterTheLastValue) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    // Linear ease makes the values plain fractions of the time: 0.25 s of 1 s gives 2.5.
    tweens.SetEase(id, Ease::Linear);
    tweens.OnComplete(id, rec.Completion());
    EXPECT_TRUE(tweens.IsActive(id));
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_TRUE(rec.values.empty()) << "creating a tween must not call its setter";

    // Steps of 0.25 add up without rounding, so the tween stands at exactly 0.75 s here and the
    // next step lands exactly on its end.
    for (int i = 0; i < 3; ++i)
        tweens.Advance(0.25f, 0.25f);
    EXPECT_EQ(rec.completions, 0);
    EXPECT_TRUE(tweens.IsActive(id));
    tweens.Advance(0.25f, 0.25f);
    // Setter and completion share one event list, so this also proves that 10 arrives before the
    // completion.
    EXPECT_THAT(rec.events, ElementsAre("set 2.5", "set 5", "set 7.5", "set 10", "complete"));
    EXPECT_FALSE(tweens.IsActive(id));
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    tweens.Advance(0.25f, 0.25f);
    EXPECT_EQ(rec.events.size(), 5u) << "a finished tween never calls back again";
}

TEST(TweenTimingTest, WithoutAnEaseItFollowsTheDefaultEase) {
    TweenSystem tweens;
    Recorder rec;
    tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.Advance(0.5f, 0.5f);
    ASSERT_EQ(rec.values.size(), 1u);
    EXPECT_NEAR(rec.values[0], 10.0f * EaseProgress(kDefaultEase, 0.5f), 1e-5f);
    // The check above would follow a change of kDefaultEase; this fixed number pins the curve to
    // three quarters of the way at half time.
    EXPECT_NEAR(rec.values[0], 7.5f, 1e-5f);
}

struct FrameCountCase {
    float frameTime;
    float duration;
    // Counted from 1: the Advance call in which completion must come. 0.3 s at 60 frames per
    // second gives 18.
    int framesToComplete;
};

class TweenFrameCountTest : public ::testing::TestWithParam<FrameCountCase> {};

// Float frame times do not add up to the exact duration; the tween must still end in the frame
// in which its time is up, not one frame later.
TEST_P(TweenFrameCountTest, CompletesInTheFrameItsTimeIsUp) {
    const FrameCountCase& c = GetParam();
    TweenSystem tweens;
    // Stays at -1 until the completion runs; the loop below uses that as its stop signal.
    int completedAt = -1;
    int frame = 0;
    float last = -1;
    TweenId id = tweens.To(0.0f, 1.0f, c.duration, [&](float v) { last = v; });
    // Captures frame by reference, so the callback, run from inside Advance, stores the number of
    // the current frame.
    tweens.OnComplete(id, [&] { completedAt = frame; });
    // Five spare frames let a late completion show up as a wrong number, while a tween that never
    // completes still ends the loop.
    for (frame = 1; frame <= c.framesToComplete + 5 && completedAt < 0; ++frame) {
        tweens.Advance(c.frameTime, c.frameTime);
    }
    EXPECT_EQ(completedAt, c.framesToComplete);
    EXPECT_EQ(last, 1.0f);
}

// The row with 0.3 s frames and a 0.2 s tween covers a frame longer than the whole tween: it ends
// in frame 1 with the value 1, not beyond it.
INSTANTIATE_TEST_SUITE_P(FrameRates, TweenFrameCountTest,
                         ::testing::Values(FrameCountCase{1.0f / 60, 1.0f, 60},
                                           FrameCountCase{1.0f / 30, 1.0f, 30}, FrameCountCase{0.1f, 0.7f, 7},
                                           FrameCountCase{1.0f / 60, 0.3f, 18},
                                           FrameCountCase{1.0f / 60, 0.15f, 9}, FrameCountCase{0.3f, 0.2f, 1},
                                           FrameCountCase{0.05f, 0.15f, 3}));

TEST(TweenTimingTest, ZeroLengthTweenSetsItsEndAndCompletesInItsFirstAdvance) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 0.0f, rec.Setter());
    tweens.OnComplete(id, rec.Completion());
    EXPECT_TRUE(rec.events.empty());
    tweens.Advance(1.0f / 60, 1.0f / 60);
    EXPECT_THAT(rec.events, ElementsAre("set 10", "complete"));
    EXPECT_FALSE(tweens.IsActive(id));
}

TEST(TweenTimingTest, DelayHoldsTheValueThenCarriesLeftoverTimeIntoTheTween) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetEase(id, Ease::Linear);
    // Of the 0.75 s in the first two frames the delay takes 0.5 s, so the tween has run for 0.25 s
    // and stands at 2.5; another 0.5 s gives 7.5.
    tweens.SetDelay(id, 0.5f);
    tweens.OnStart(id, rec.Start());
    tweens.OnComplete(id, rec.Completion());

    tweens.Advance(0.25f, 0.25f);
    EXPECT_TRUE(rec.events.empty()) << "no setter call during the delay";
    tweens.Advance(0.5f, 0.5f);  // the delay ends 0.25 s into this frame
    EXPECT_THAT(rec.events, ElementsAre("start", "set 2.5"));
    tweens.Advance(0.5f, 0.5f);
    tweens.Advance(0.25f, 0.25f);
    EXPECT_THAT(rec.events, ElementsAre("start", "set 2.5", "set 7.5", "set 10", "complete"));
    EXPECT_EQ(rec.starts, 1);
}

TEST(TweenTimingTest, DelayOfZeroLengthTweenEndsBeforeItCompletes) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 1.0f, 0.0f, rec.Setter());
    tweens.SetDelay(id, 1.0f);
    tweens.OnComplete(id, rec.Completion());
    tweens.Advance(0.6f, 0.6f);
    EXPECT_EQ(rec.completions, 0);
    // The total is now 1.2 s, past the 1 s delay, and a tween without length needs no further
    // frame to finish.
    tweens.Advance(0.6f, 0.6f);
    EXPECT_THAT(rec.events, ElementsAre("set 1", "complete"));
}

TEST(TweenTimingTest, SetDelayAfterTheTweenStartedChangesNothing) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetEase(id, Ease::Linear);
    tweens.Advance(0.5f, 0.5f);
    // The tween is already halfway. If this delay took hold, the next Advance would call no setter
    // and 7.5 would be missing below.
    tweens.SetDelay(id, 5.0f);
    tweens.Advance(0.25f, 0.25f);
    EXPECT_THAT(rec.values, Pointwise(FloatNear(1e-5f), {5.0f, 7.5f}));
}

struct TimeBaseCase {
    const char* name;
    TimeBase base;
    float scaledDt;
    float unscaledDt;
    // Whether the two Advance calls of the test are expected to reach the setter.
    bool moves;
};

class TweenTimeBaseTest : public ::testing::TestWithParam<TimeBaseCase> {};

TEST_P(TweenTimeBaseTest, FollowsOnlyItsOwnClock) {
    const TimeBaseCase& c = GetParam();
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetEase(id, Ease::Linear);
    tweens.SetTimeBase(id, c.base);
    tweens.Advance(c.scaledDt, c.unscaledDt);
    tweens.Advance(c.scaledDt, c.unscaledDt);
    if (c.moves) {
        // The moving rows have 0.25 on the tween's own clock and a different number on the other,
        // so following the wrong clock gives other values.
        EXPECT_THAT(rec.values, Pointwise(FloatNear(1e-5f), {2.5f, 5.0f}));
    } else {
        EXPECT_TRUE(rec.values.empty()) << "a frozen tween does not even repeat its value";
    }
    // Half the duration has passed at most, so the tween is still active in the frozen, negative
    // and NaN rows too.
    EXPECT_TRUE(tweens.IsActive(id));
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, TweenTimeBaseTest,
    ::testing::Values(TimeBaseCase{"ScaledWhileFrozen", TimeBase::Scaled, 0.0f, 0.25f, false},
                      TimeBaseCase{"UnscaledWhileFrozen", TimeBase::Unscaled, 0.0f, 0.25f, true},
                      TimeBaseCase{"ScaledRunning", TimeBase::Scaled, 0.25f, 0.5f, true},
                      TimeBaseCase{"UnscaledIgnoresScale", TimeBase::Unscaled, 3.0f, 0.25f, true},
                      TimeBaseCase{"ScaledNegativeTime", TimeBase::Scaled, -1.0f, 0.25f, false},
                      TimeBaseCase{"UnscaledNanTime", TimeBase::Unscaled, 0.25f, std::nanf(""), false}),
    [](const auto& row) { return std::string(row.param.name); });

// A frozen game: the unscaled panel tweens finish, the scaled one (and its delay) waits.
TEST(TweenTimingTest, WhileTheTimeScaleIsZeroOnlyUnscaledTweensAndDelaysRun) {
    TweenSystem tweens;
    Recorder panel, level;
    TweenId panelTween = tweens.To(1.0f, 0.5f, 1.0f, panel.Setter());
    tweens.SetTimeBase(panelTween, TimeBase::Unscaled);
    tweens.SetDelay(panelTween, 0.5f);
    tweens.OnComplete(panelTween, panel.Completion());
    // No time base is set here: the tween must follow scaled time by default, or it would run in
    // the loop below.
    TweenId levelTween = tweens.To(0.0f, 1.0f, 0.1f, level.Setter());
    tweens.SetDelay(levelTween, 0.5f);
    tweens.OnComplete(levelTween, level.Completion());

    // 90 frames of 1/60 s make 1.5 s, just the panel's 0.5 s delay plus its 1 s length, so there
    // is no spare frame to hide a late end.
    for (int i = 0; i < 90; ++i)
        tweens.Advance(0.0f, 1.0f / 60);
    EXPECT_EQ(panel.completions, 1);
    EXPECT_EQ(panel.values.back(), 0.5f);
    EXPECT_TRUE(level.events.empty());

    tweens.Advance(0.5f, 0.5f);  // time runs again: the delay ends exactly now
    tweens.Advance(0.1f, 0.1f);
    EXPECT_EQ(level.completions, 1);
}

}  // namespace
}  // namespace engine
