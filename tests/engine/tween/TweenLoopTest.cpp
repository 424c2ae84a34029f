// Loops: how many legs, which way each leg runs, where the tween ends and when it completes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

using ::testing::FloatNear;
using ::testing::Pointwise;
using tween_test::Recorder;

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    float frameTime;
    std::vector<float> values;  // one per Advance; each tween runs 0 -> 10 over 1 s
    int completesAtFrame;       // 0: never
};

const LoopCase kLoopCases[] = {
    {"Once", 1, LoopType::Restart, Ease::Linear, 0.5f, {5, 10}, 2},
    {"ZeroMeansOnce", 0, LoopType::Yoyo, Ease::Linear, 0.5f, {5, 10}, 2},
    // A leg boundary shows the start of the next leg: Restart jumps back to 0 there.
    {"RestartThree", 3, LoopType::Restart, Ease::Linear, 0.5f, {5, 0, 5, 0, 5, 10}, 6},
    {"YoyoEvenEndsAtStart", 4, LoopType::Yoyo, Ease::Linear, 0.5f, {5, 10, 5, 0, 5, 10, 5, 0}, 8},
    {"YoyoOddEndsAtEnd", 3, LoopType::Yoyo, Ease::Linear, 0.5f, {5, 10, 5, 0, 5, 10}, 6},
    // The way back retraces the way out, ease included: InQuad on the way out reads backwards.
    {"YoyoRetracesItsEase",
     2,
     LoopType::Yoyo,
     Ease::InQuad,
     0.25f,
     {0.625f, 2.5f, 5.625f, 10, 5.625f, 2.5f, 0.625f, 0},
     8},
    {"RestartKeepsItsEaseEachLeg", 2, LoopType::Restart, Ease::InQuad, 0.5f, {2.5f, 0, 2.5f, 10}, 4},
    // One long frame covering several legs shows only where it ends.
    {"LongFramesSkipLegs", 3, LoopType::Restart, Ease::Linear, 1.25f, {2.5f, 5, 10}, 3},
    {"LongFramesYoyo", 5, LoopType::Yoyo, Ease::Linear, 1.5f, {5, 10, 5, 10}, 4},
    {"YoyoForever",
     kLoopForever,
     LoopType::Yoyo,
     Ease::Linear,
     0.5f,
     {5, 10, 5, 0, 5, 10, 5, 0, 5, 10, 5, 0},
     0},
    {"RestartForever",
     kLoopForever,
     LoopType::Restart,
     Ease::Linear,
     0.75f,
     {7.5f, 5, 2.5f, 0, 7.5f, 5, 2.5f, 0},
     0},
};

class TweenLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoopTest, RunsItsLegsAndCompletesOnceAfterTheLast) {
    const LoopCase& c = GetParam();
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetEase(id, c.ease);
    tweens.SetLoops(id, c.loops, c.type);
    int frame = 0;
    int completedAt = 0;
    tweens.OnComplete(id, [&] { completedAt = frame; });
    for (frame = 1; frame <= static_cast<int>(c.values.size()); ++frame)
        tweens.Advance(c.frameTime, c.frameTime);
    EXPECT_THAT(rec.values, Pointwise(FloatNear(1e-4f), c.values));
    EXPECT_EQ(completedAt, c.completesAtFrame);
    EXPECT_EQ(tweens.IsActive(id), c.completesAtFrame == 0);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest, ::testing::ValuesIn(kLoopCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TweenLoopEndlessTest, KeepsGoingForThousandsOfLegs) {
    TweenSystem tweens;
    int calls = 0;
    bool completed = false;
    TweenId id = tweens.To(0.0f, 1.0f, 0.01f, [&](float) { ++calls; });
    tweens.SetLoops(id, kLoopForever, LoopType::Yoyo);
    tweens.OnComplete(id, [&] { completed = true; });
    for (int i = 0; i < 1000; ++i)
        tweens.Advance(0.1f, 0.1f);
    tweens.Advance(1e6f, 1e6f);  // a huge stall must not spin through a hundred million legs
    EXPECT_EQ(calls, 1001);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tweens.IsActive(id));
}

// The rock-paper-scissors shake: 0.15 s legs, six of them back and forth, at 60 frames a second.
TEST(TweenLoopEndlessTest, SixYoyoLegsOfAShakeEndBackAtTheStartAfterFiftyFourFrames) {
    TweenSystem tweens;
    Quat last = Quat::Identity();
    int frames = 0;
    int completedAt = 0;
    float widest = 0;
    TweenId id = tweens.To(Quat::Identity(), Quat::Euler(0, 0, 15), 0.15f, [&](Quat q) {
        last = q;
        widest = std::max(widest, Angle(Quat::Identity(), q));
    });
    tweens.SetEase(id, Ease::Linear);
    tweens.SetLoops(id, 6, LoopType::Yoyo);
    tweens.OnComplete(id, [&] { completedAt = frames; });
    for (frames = 1; frames <= 70 && completedAt == 0; ++frames)
        tweens.Advance(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(completedAt, 54);
    EXPECT_EQ(last, Quat::Identity());
    EXPECT_NEAR(widest, 15.0f, 0.01f);
}

TEST(TweenLoopEndlessTest, CuttingTheLoopCountBelowTheLegsPlayedEndsWithTheCurrentLeg) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetEase(id, Ease::Linear);
    tweens.SetLoops(id, kLoopForever, LoopType::Restart);
    tweens.OnComplete(id, rec.Completion());
    for (int i = 0; i < 5; ++i)
        tweens.Advance(1.0f, 1.0f);             // five legs gone
    tweens.SetLoops(id, 2, LoopType::Restart);  // fewer than already played
    tweens.Advance(0.5f, 0.5f);
    EXPECT_EQ(rec.completions, 0);
    EXPECT_EQ(rec.values.back(), 5.0f);
    tweens.Advance(0.5f, 0.5f);
    EXPECT_EQ(rec.completions, 1);
    EXPECT_EQ(rec.values.back(), 10.0f);
}

}  // namespace
}  // namespace engine
