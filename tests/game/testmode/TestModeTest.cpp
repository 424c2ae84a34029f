// The game built in test mode: every chapter open, every rock-paper-scissors turn won, and no
// interstitial ever shown.

#include <gtest/gtest.h>

#include "../minigames/MiniGameRun.h"
#include "engine/core/World.h"
#include "game/data/Constant.h"
#include "game/minigames/RockPaperScissors.h"
#include "game/services/AdsManager.h"

namespace {

using minigame_test::MiniGameRun;

TEST(TestMode, IsOnInThisBuild) {
    EXPECT_TRUE(Constant::IS_TEST_MODE);
    // This test sets no test mode on the fresh world.
    engine::World world;
    EXPECT_TRUE(AdsManager::IsTestMode(world));
}

TEST(TestMode, TheFirstRunSavesChaptersOneAndTwoClearedAndChapterThreeCurrent) {
    MiniGameRun run(0);
    // Compared as exact text, so key order and spacing count too. Chapters are numbered from zero:
    // currentChapter 2 is chapter three.
    EXPECT_EQ(
        run.Runtime().Prefs().GetString("PlayerData"),
        R"({"currentChapter":2,"currentQuest":0,"isRatedGame":false,"playTimes":0,"chapCleared":[0,1],"itemCollected":[]})");
}

TEST(TestMode, EveryRockPaperScissorsTurnIsAWin) {
    MiniGameRun run(0);  // the computer's set-up asked for even odds
    for (int turn = 0; turn < 30; ++turn) {
        // Cycles through 1, 2, 3: turn 5 gives 5 % 3 + 1 = 3, and thirty turns try each answer ten
        // times.
        const int answer = turn % 3 + 1;
        EXPECT_EQ(RockPaperScissors::Fight(run.World(), answer), MiniGameResult::Win) << "turn " << turn;
    }
    // The same rule through a played turn, read from the machine's label instead of Fight's
    // result.
    run.PlayTurn("Paper");
    EXPECT_EQ(run.Find("/RPS Computer/Result").GetComponent<engine::StyledLabel>()->text, "You win");
}

TEST(TestMode, NoInterstitialIsShownEvenWhenOneIsReady) {
    MiniGameRun run(0);
    for (int frame = 0; frame < 500 && !run.Runtime().Ads().IsInterstitialReady(); ++frame)
        run.Frames(1);
    // The wait gives up after 500 frames; without a ready interstitial, showing none would prove
    // nothing.
    ASSERT_TRUE(run.Runtime().Ads().IsInterstitialReady());
    run.Drive("call /AdsManager AdsManager ShowInterstitial");
    run.Frames(1);
    EXPECT_EQ(run.Runtime().Ads().Showing(), engine::AdvertKind::None);
}

}  // namespace
