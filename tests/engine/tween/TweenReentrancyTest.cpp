// Callbacks that start and kill tweens while the system is advancing them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using tween_test::Recorder;

// Calls back into the TweenSystem from the setters, completions and capture destructors that it is
// running. A kill takes effect at once, even in the middle of a frame, while a tween created
// during an Advance waits for the next one. Many lambdas capture a TweenId by reference that is
// declared first and filled in when To returns; this works because the callbacks run from Advance
// or a completing Kill, not from To.
TEST(TweenReentrancyTest, ASetterThatKillsItsOwnTweenIsNeverCalledAgain) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id{};
    id = tweens.To(0.0f, 10.0f, 1.0f, [&](float v) {
        rec.Setter()(v);
        tweens.Kill(id);
    });
    tweens.SetEase(id, Ease::Linear);
    tweens.OnComplete(id, rec.Completion());
    for (int i = 0; i < 4; ++i)
        tweens.Advance(0.5f, 0.5f);
    EXPECT_THAT(rec.events, ElementsAre("set 5"));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenReentrancyTest, ASetterThatCompletesItsOwnTweenCompletesExactlyOnce) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id{};
    id = tweens.To(0.0f, 10.0f, 1.0f, [&](float v) {
        rec.Setter()(v);
        tweens.Kill(id, true);  // sets 10 through this same setter, which then finds it dead
    });
    tweens.SetEase(id, Ease::Linear);
    tweens.OnComplete(id, rec.Completion());
    // The first frame does everything: it sets 2.5, the nested kill sets 10 and completes, and the
    // remaining three frames must add nothing.
    for (int i = 0; i < 4; ++i)
        tweens.Advance(0.25f, 0.25f);
    EXPECT_THAT(rec.events, ElementsAre("set 2.5", "set 10", "complete"));
}

TEST(TweenReentrancyTest, ACompletionThatKillsOrCompletesItselfChangesNothing) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id{};
    id = tweens.To(0.0f, 1.0f, 0.5f, rec.Setter());
    tweens.OnComplete(id, [&] {
        rec.Completion()();
        EXPECT_FALSE(tweens.IsActive(id)) << "a tween is over by the time its completion runs";
        tweens.Kill(id, true);
        tweens.Kill(id);
    });
    // The step is twice the tween's length, but the value stops at the end, 1.
    tweens.Advance(1.0f, 1.0f);
    tweens.Advance(1.0f, 1.0f);
    EXPECT_THAT(rec.events, ElementsAre("set 1", "complete"));
}

TEST(TweenReentrancyTest, ATweenKilledByAnEarlierOneInTheSameFrameDoesNotRun) {
    TweenSystem tweens;
    Recorder first, second;
    // Still empty when the first setter is created; it must be filled before the first Advance so
    // that the kill finds its tween.
    TweenId later{};
    TweenId earlier = tweens.To(0.0f, 1.0f, 1.0f, [&](float v) {
        first.Setter()(v);
        tweens.Kill(later);
    });
    // Created second on purpose: tweens run in creation order, so the kill comes before this one's
    // turn.
    later = tweens.To(0.0f, 1.0f, 1.0f, second.Setter());
    tweens.OnComplete(later, second.Completion());
    tweens.Advance(0.5f, 0.5f);
    tweens.Advance(0.5f, 0.5f);
    EXPECT_TRUE(second.events.empty());
    EXPECT_EQ(first.values.size(), 2u);
    EXPECT_FALSE(tweens.IsActive(earlier));
}

TEST(TweenReentrancyTest, ATweenKilledByALaterOneAfterItRanStopsFromTheNextFrame) {
    TweenSystem tweens;
    Recorder first, second;
    TweenId earlier = tweens.To(0.0f, 1.0f, 1.0f, first.Setter());
    tweens.SetEase(earlier, Ease::Linear);
    tweens.To(0.0f, 1.0f, 1.0f, [&](float v) {
        second.Setter()(v);
        tweens.Kill(earlier, true);
    });
    tweens.OnComplete(earlier, first.Completion());
    tweens.Advance(0.25f, 0.25f);
    tweens.Advance(0.25f, 0.25f);
    // In the first frame the earlier tween sets 0.25 and is then completed by the later one, which
    // sets 1. In the second frame only the later one runs, and its repeated kill does nothing.
    EXPECT_THAT(first.events, ElementsAre("set 0.25", "set 1", "complete"));
    EXPECT_EQ(second.values.size(), 2u);
}

// The hand launcher chains flights: the outward flight's completion starts the return.
TEST(TweenReentrancyTest, ATweenStartedInACompletionBeginsMovingInTheNextAdvance) {
    TweenSystem tweens;
    Recorder out, back;
    TweenId returning{};
    TweenId outward = tweens.To(0.0f, 10.0f, 0.5f, out.Setter());
    tweens.SetEase(outward, Ease::Linear);
    tweens.OnComplete(outward, [&] {
        out.Completion()();
        returning = tweens.To(10.0f, 0.0f, 0.5f, back.Setter());
        tweens.SetEase(returning, Ease::Linear);
        tweens.OnComplete(returning, back.Completion());
    });
    tweens.Advance(0.5f, 0.5f);
    EXPECT_THAT(out.events, ElementsAre("set 10", "complete"));
    EXPECT_TRUE(back.events.empty()) << "created during Advance: waits for the next one";
    EXPECT_TRUE(tweens.IsActive(returning));
    // The return flight may take over the finished tween's slot, but its id must still differ.
    EXPECT_NE(returning, outward);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    // A quarter second is half of the 0.5 s flight from 10 to 0, hence "set 5".
    tweens.Advance(0.25f, 0.25f);
    tweens.Advance(0.25f, 0.25f);
    EXPECT_THAT(back.events, ElementsAre("set 5", "set 0", "complete"));
}

TEST(TweenReentrancyTest, KillingAFinishedIdAgainLeavesTheTweenItsCompletionStartedAlone) {
    TweenSystem tweens;
    Recorder rec;
    TweenId next{};
    TweenId id = tweens.To(0.0f, 1.0f, 1.0f, rec.Setter());
    tweens.OnComplete(id, [&] { next = tweens.To(5.0f, 6.0f, 1.0f, rec.Setter()); });
    // This kill comes from outside any Advance, so the completion starts its tween directly within
    // Kill.
    tweens.Kill(id, true);
    EXPECT_FALSE(tweens.IsActive(id));
    EXPECT_TRUE(tweens.IsActive(next));
    tweens.Kill(id);  // the old id must not reach the new tween in a reused slot
    EXPECT_TRUE(tweens.IsActive(next));
}

// Many tweens created from inside a running setter grow the storage while that setter runs;
// the sanitizer build catches a setter that was moved out from under itself.
TEST(TweenReentrancyTest, StartingManyTweensInsideASetterKeepsTheRunningOneIntact) {
    TweenSystem tweens;
    std::array<float, 16> bigCapture{};  // too big for the small-function buffer
    bigCapture[15] = 1.0f;
    int spawnedCalls = 0;
    float seen = 0;
    // The array is captured by value so that it lives inside the setter itself; a reference would
    // survive a move of the setter and prove nothing.
    TweenId spawner = tweens.To(0.0f, 1.0f, 1.0f, [&, bigCapture](float) {
        for (int i = 0; i < 2000; ++i)
            tweens.To(0.0f, 1.0f, 1.0f, [&](float) { ++spawnedCalls; });
        seen = bigCapture[15];  // read after the growth
    });
    tweens.Advance(0.1f, 0.1f);
    EXPECT_EQ(seen, 1.0f);
    EXPECT_EQ(spawnedCalls, 0);
    // Stops the spawner before the next frame, which would otherwise create another 2000 tweens
    // and upset the counts.
    tweens.Kill(spawner);
    EXPECT_EQ(tweens.ActiveCount(), 2000u);
    tweens.Advance(0.1f, 0.1f);
    EXPECT_EQ(spawnedCalls, 2000);
}

// A capture whose destructor kills other tweens, as an owner's guard object might.
struct KillOnDestroy {
    // Not owned: the system must still exist when the last copy of the capture is destroyed.
    TweenSystem* tweens;
    TweenId victim;
    ~KillOnDestroy() { tweens->Kill(victim); }
};

TEST(TweenReentrancyTest, DroppingAFinishedTweensCallbacksMayKillOtherTweens) {
    TweenSystem tweens;
    Recorder victimRec;
    TweenId victim = tweens.To(0.0f, 1.0f, 10.0f, victimRec.Setter());
    // Shared ownership lets the setter be copied or moved freely; the victim is killed once, when
    // the last reference goes.
    auto guard = std::make_shared<KillOnDestroy>(&tweens, victim);
    TweenId owner = tweens.To(0.0f, 1.0f, 0.0f, [guard](float) {});
    guard.reset();  // the tween's setter now holds the only reference
    // The victim was created first, so it sets one value; then the zero-length owner finishes, its
    // setter is dropped, and the guard's destructor kills the victim during this same Advance.
    tweens.Advance(0.1f, 0.1f);
    EXPECT_FALSE(tweens.IsActive(owner));
    EXPECT_FALSE(tweens.IsActive(victim));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    tweens.Advance(0.1f, 0.1f);
    EXPECT_EQ(victimRec.values.size(), 1u) << "ran in the first frame only";
}

TEST(TweenReentrancyTest, AdvanceFromInsideACallbackIsRefused) {
    log::TakeLines();
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, [&](float v) {
        rec.Setter()(v);
        // If this were accepted, the tween would move on within its own setter and record more
        // than "set 2.5".
        tweens.Advance(0.5f, 0.5f);
    });
    tweens.SetEase(id, Ease::Linear);
    tweens.Advance(0.25f, 0.25f);
    EXPECT_THAT(rec.events, ElementsAre("set 2.5"));
    bool logged = false;
    for (const log::Line& line : log::TakeLines())
        logged |= line.level == log::Level::Error;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace engine
