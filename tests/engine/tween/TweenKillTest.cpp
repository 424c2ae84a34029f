// Stopping tweens: Kill with and without completing, stale ids, target keys, the alive
// predicate, and callbacks that throw.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using tween_test::Recorder;

// Stops tweens in different ways and checks which callbacks may still run afterwards. The tests
// start tweens with To, attach Recorder callbacks, step time by hand with Advance and compare the
// recorded events, so an extra call fails as surely as a missing one. Advance takes the scaled
// step first and the unscaled step second. Settings are attached through the id that To returns,
// before the Advance or Kill that should see them.
TEST(TweenKillTest, KillWithoutCompleteStopsWhereItIs) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetEase(id, Ease::Linear);
    tweens.OnComplete(id, rec.Completion());
    tweens.Advance(0.5f, 0.5f);
    tweens.Kill(id);
    EXPECT_FALSE(tweens.IsActive(id));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // Two more seconds, twice the tween's whole length, so a tween that was still running would
    // add events.
    for (int i = 0; i < 4; ++i)
        tweens.Advance(0.5f, 0.5f);
    EXPECT_THAT(rec.events, ElementsAre("set 5"));
    tweens.Kill(id, true);  // already dead: no late completion either
    EXPECT_THAT(rec.events, ElementsAre("set 5"));
}

struct KillCompleteCase {
    const char* name;
    int loops;
    LoopType type;
    float delay;
    // Seconds from the start, delay included: with a delay of 3 and 1 played, the tween has not
    // begun to move.
    float playedBeforeKill;
    // With a fixed loop count this is where the last leg ends, whichever leg the kill lands in:
    // two yoyo legs end at 0 even when killed at 0.5 s. An endless tween has no last leg, so the
    // current one counts: at 1.5 s a yoyo is heading back to 0, at 2.5 s it is in its third leg
    // and heading for 10.
    float endValue;
};

class TweenKillCompleteTest : public ::testing::TestWithParam<KillCompleteCase> {};

TEST_P(TweenKillCompleteTest, JumpsToTheEndValueThenCompletesOnce) {
    const KillCompleteCase& c = GetParam();
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetEase(id, Ease::Linear);
    tweens.SetLoops(id, c.loops, c.type);
    tweens.SetDelay(id, c.delay);
    tweens.OnComplete(id, rec.Completion());
    tweens.Advance(c.playedBeforeKill, c.playedBeforeKill);
    // Drops what ordinary play recorded, so only the events caused by the kill are compared.
    rec.events.clear();
    tweens.Kill(id, true);
    // The text must match the Recorder's own number format, for example "set 10".
    EXPECT_THAT(rec.events, ElementsAre(fmt::format("set {:.4g}", c.endValue), "complete"));
    EXPECT_FALSE(tweens.IsActive(id));
    tweens.Advance(1.0f, 1.0f);
    EXPECT_EQ(rec.completions, 1);
    EXPECT_EQ(rec.events.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, TweenKillCompleteTest,
    ::testing::Values(KillCompleteCase{"Once", 1, LoopType::Restart, 0, 0.5f, 10},
                      KillCompleteCase{"NeverAdvanced", 1, LoopType::Restart, 0, 0, 10},
                      KillCompleteCase{"StillInItsDelay", 1, LoopType::Restart, 3, 1, 10},
                      KillCompleteCase{"YoyoEvenEndsAtStart", 2, LoopType::Yoyo, 0, 0.5f, 0},
                      KillCompleteCase{"YoyoOddEndsAtEnd", 3, LoopType::Yoyo, 0, 0.5f, 10},
                      KillCompleteCase{"EndlessYoyoOnItsWayBack", kLoopForever, LoopType::Yoyo, 0, 1.5f, 0},
                      KillCompleteCase{"EndlessYoyoOnItsWayOut", kLoopForever, LoopType::Yoyo, 0, 2.5f, 10},
                      KillCompleteCase{"EndlessRestart", kLoopForever, LoopType::Restart, 0, 7.5f, 10}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TweenKillTest, StaleIdsNeverTouchTheTweenThatReusedTheSlot) {
    TweenSystem tweens;
    Recorder first, second;
    // A zero-length tween finishes in the first Advance, which frees its slot without a Kill.
    TweenId old = tweens.To(0.0f, 1.0f, 0.0f, first.Setter());
    tweens.Advance(0.1f, 0.1f);  // completes; its slot is free again
    TweenId fresh = tweens.To(0.0f, 10.0f, 1.0f, second.Setter());
    ASSERT_EQ(fresh.index, old.index) << "the test needs the slot to be reused";
    ASSERT_NE(fresh, old);

    // Every call through the old id would show if it reached the new tween: the delay would hold
    // it still, the false predicate would end it, and the target key would make KillTarget return
    // 1.
    tweens.SetEase(old, Ease::InQuad);
    tweens.SetLoops(old, kLoopForever, LoopType::Yoyo);
    tweens.SetDelay(old, 5.0f);
    tweens.SetTimeBase(old, TimeBase::Unscaled);
    tweens.OnComplete(old, first.Completion());
    tweens.SetAlive(old, [] { return false; });
    tweens.SetTarget(old, 7);
    tweens.Kill(old, true);
    EXPECT_EQ(tweens.KillTarget(7), 0u);
    EXPECT_FALSE(tweens.IsActive(old));

    tweens.SetEase(fresh, Ease::Linear);
    tweens.OnComplete(fresh, second.Completion());
    tweens.Advance(0.5f, 0.0f);  // moves only if it is still the scaled, undelayed tween
    tweens.Advance(0.5f, 0.0f);
    EXPECT_THAT(second.events, ElementsAre("set 5", "set 10", "complete"));
    EXPECT_EQ(first.completions, 0);

    // A default-constructed id names no tween, and killing it must do nothing.
    TweenId null;
    tweens.Kill(null, true);
    EXPECT_FALSE(tweens.IsActive(null));
}

TEST(TweenKillTest, KillTargetStopsOnlyThatTargetsTweens) {
    TweenSystem tweens;
    Recorder bot, player, loose;
    TweenId botA = tweens.To(0.0f, 10.0f, 1.0f, bot.Setter());
    TweenId botB = tweens.To(0.0f, 20.0f, 1.0f, bot.Setter());
    TweenId playerTween = tweens.To(0.0f, 30.0f, 1.0f, player.Setter());
    TweenId looseTween = tweens.To(0.0f, 40.0f, 1.0f, loose.Setter());
    tweens.SetTarget(botA, 1);
    tweens.SetTarget(botB, 1);
    tweens.SetTarget(playerTween, 2);
    tweens.OnComplete(botA, bot.Completion());
    tweens.OnComplete(playerTween, player.Completion());

    // KillTarget returns how many tweens it stopped; without the second argument it runs no
    // completions.
    EXPECT_EQ(tweens.KillTarget(1), 2u);
    EXPECT_EQ(bot.completions, 0);
    EXPECT_FALSE(tweens.IsActive(botA));
    EXPECT_FALSE(tweens.IsActive(botB));
    EXPECT_TRUE(tweens.IsActive(playerTween));
    EXPECT_TRUE(tweens.IsActive(looseTween));

    // Completing jumps straight to 30 although this tween was never advanced.
    EXPECT_EQ(tweens.KillTarget(2, true), 1u);
    EXPECT_THAT(player.events, ElementsAre("set 30", "complete"));
    EXPECT_EQ(tweens.KillTarget(0), 0u) << "a tween without a target key belongs to no target";
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    tweens.KillAll();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    tweens.Advance(0.5f, 0.5f);
    // No Advance ran before the kills, so an empty list shows that neither the plain KillTarget
    // nor KillAll writes a value.
    EXPECT_TRUE(bot.values.empty());
    EXPECT_TRUE(loose.values.empty());
}

TEST(TweenAliveTest, ATweenOfAGoneTargetDiesQuietlyWithoutTouchingIt) {
    TweenSystem tweens;
    Recorder rec;
    bool targetAlive = true;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetEase(id, Ease::Linear);
    tweens.SetAlive(id, [&] { return targetAlive; });
    tweens.OnComplete(id, rec.Completion());
    tweens.Advance(0.25f, 0.25f);
    targetAlive = false;
    // The predicate has to be asked before the setter; otherwise "set 5" would be written to a
    // target that is gone.
    tweens.Advance(0.25f, 0.25f);
    EXPECT_THAT(rec.events, ElementsAre("set 2.5"));
    EXPECT_FALSE(tweens.IsActive(id));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenAliveTest, AGoneTargetIsNoticedEvenWhileFrozenOrDelayed) {
    TweenSystem tweens;
    Recorder rec;
    TweenId frozen = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetAlive(frozen, [] { return false; });
    TweenId delayed = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetDelay(delayed, 10.0f);
    tweens.SetAlive(delayed, [] { return false; });
    // A step of zero moves nothing, yet the predicates must still be asked, or tweens of gone
    // targets would linger while time stands still.
    tweens.Advance(0.0f, 0.0f);
    EXPECT_FALSE(tweens.IsActive(frozen));
    EXPECT_FALSE(tweens.IsActive(delayed));
    EXPECT_TRUE(rec.events.empty());
}

TEST(TweenAliveTest, KillCompleteOnAGoneTargetNeitherSetsNorCompletes) {
    TweenSystem tweens;
    Recorder rec;
    TweenId id = tweens.To(0.0f, 10.0f, 1.0f, rec.Setter());
    tweens.SetAlive(id, [] { return false; });
    tweens.OnComplete(id, rec.Completion());
    // Completing would normally set 10 and call the completion; the predicate is asked first and
    // turns this into a plain stop.
    tweens.Kill(id, true);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(tweens.IsActive(id));
}

TEST(TweenFaultTest, ACallbackThatThrowsStopsOnlyItsOwnTween) {
    // Empties the log so that the count below covers only this test.
    log::TakeLines();
    TweenSystem tweens;
    Recorder good, completion;
    int badCalls = 0;
    TweenId bad = tweens.To(0.0f, 1.0f, 1.0f, [&](float) {
        ++badCalls;
        throw std::runtime_error("no such object");
    });
    tweens.OnComplete(bad, completion.Completion());
    // Shares its recorder with the healthy tween below, so any value set by this one would spoil
    // the expected 5 and 10.
    TweenId throwingAlive = tweens.To(0.0f, 1.0f, 1.0f, good.Setter());
    tweens.SetAlive(throwingAlive, []() -> bool { throw std::logic_error("broken check"); });
    TweenId fine = tweens.To(0.0f, 10.0f, 1.0f, good.Setter());
    tweens.SetEase(fine, Ease::Linear);

    tweens.Advance(0.5f, 0.5f);
    tweens.Advance(0.5f, 0.5f);
    // Two frames but one call: the first throw ends the tween, and its completion is not run.
    EXPECT_EQ(badCalls, 1);
    EXPECT_EQ(completion.completions, 0);
    EXPECT_FALSE(tweens.IsActive(bad));
    EXPECT_FALSE(tweens.IsActive(throwingAlive));
    EXPECT_THAT(good.values, ElementsAre(5.0f, 10.0f));

    int errors = 0;
    for (const log::Line& line : log::TakeLines()) {
        if (line.level == log::Level::Error && line.text.find("threw") != std::string::npos) ++errors;
    }
    // One error for the throwing setter and one for the throwing predicate; neither repeats in the
    // second frame.
    EXPECT_EQ(errors, 2);
}

TEST(TweenFaultTest, AThrowingCompletionIsLoggedAndTheRestCarryOn) {
    log::TakeLines();
    TweenSystem tweens;
    Recorder later;
    TweenId first = tweens.To(0.0f, 1.0f, 0.0f, [](float) {});
    tweens.OnComplete(first, [] { throw std::runtime_error("quest gone"); });
    // Also zero-length, so it is due in the same Advance as the throwing completion and must still
    // reach its end value.
    tweens.To(0.0f, 1.0f, 0.0f, later.Setter());
    tweens.Advance(0.1f, 0.1f);
    EXPECT_THAT(later.values, ElementsAre(1.0f));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_FALSE(log::TakeLines().empty());
}

}  // namespace
}  // namespace engine
