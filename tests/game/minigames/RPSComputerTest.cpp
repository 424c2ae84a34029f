// The rock-paper-scissors computer played through the fixture chapter: hands on its buttons,
// turns of two seconds, the score, and the quest step on the third counted win.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/StyledLabel.h"
#include "game/minigames/RockPaperScissors.h"
#include "game/services/AdsManager.h"

namespace {

using minigame_test::kRpsQuest;
using minigame_test::MiniGameRun;

// Builds the exact title markup expected once a turn has been played. The bot's count comes first,
// so callers pass losses before wins: one loss and three wins give a 1 in the bot's colour and a 3
// in the player's.
std::string Score(int bot, int player) {
    return "<color=#D9D4A1>" + std::to_string(bot) + "</color> <color=#FFFFFF>-</color> <color=#20FF00>" +
           std::to_string(player) + "</color>";
}

// Returns the raw text with its colour tags, so expected strings must spell the tags out.
std::string Text(MiniGameRun& run, const std::string& label) {
    return run.Find("/RPS Computer/" + label).GetComponent<engine::StyledLabel>()->text;
}

float ButtonHeight(MiniGameRun& run, const std::string& button) {
    return run.Find("/RPS Computer/" + button).LocalPosition().y;
}

struct TurnsCase {
    // Also becomes the test's name suffix through the lambda that ends the instantiation, so gtest
    // needs it unique and free of spaces and punctuation.
    const char* situation;
    int currentQuest;  // saved quest at chapter start; the computer's quest is 1
    // Outcomes forced turn by turn through the shared weights.
    std::vector<MiniGameResult> turns;
    // Wins the computer counts, which can be fewer than the W entries: none count while an earlier
    // quest is in progress. Losses count even then.
    int wins;
    int losses;
    int questAfter;
    std::string resultLine;
    bool won;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TurnsCase;
// without it a failing row would be printed as raw bytes.
void PrintTo(const TurnsCase& c, std::ostream* out) {
    *out << c.situation;
}

class RpsTurns : public ::testing::TestWithParam<TurnsCase> {};

TEST_P(RpsTurns, CountsScoresAndReportsOnce) {
    const TurnsCase& c = GetParam();
    MiniGameRun run(c.currentQuest);
    EXPECT_EQ(Text(run, "Title"),
              "<color=#D9D4A1>Bot</color> <color=#FFFFFF>vs</color> <color=#20FF00>You</color>");
    for (MiniGameResult turn : c.turns) {
        // Each comparison becomes a weight of 1 or 0, so only the wanted outcome has any weight
        // and the draw is certain. The weights must be set before the hand presses, because the
        // turn takes its outcome from them.
        RockPaperScissors::SetRate(run.World(), turn == MiniGameResult::Win, turn == MiniGameResult::Draw,
                                   turn == MiniGameResult::Lose);
        run.PlayTurn("Paper");
    }
    EXPECT_EQ(run.Rps().WinTimes(), c.wins);
    EXPECT_EQ(run.Rps().LoseTimes(), c.losses);
    EXPECT_EQ(run.Rps().IsWon(), c.won);
    EXPECT_EQ(run.CurrentQuest(), c.questAfter);
    EXPECT_EQ(Text(run, "Title"), Score(c.losses, c.wins));
    EXPECT_EQ(Text(run, "Result"), c.resultLine);
}

const MiniGameResult W = MiniGameResult::Win;
const MiniGameResult L = MiniGameResult::Lose;
const MiniGameResult D = MiniGameResult::Draw;

// ThirdWinCompletes reaches its third win on turn five, which moves the quest from 1 to 2 and
// shows the three-wins line. A fourth win still counts but leaves the quest at 2 and shows the
// ordinary line again. With quest 2 already saved, three wins set the won state yet neither move
// the quest nor show the three-wins line.
INSTANTIATE_TEST_SUITE_P(
    Situations, RpsTurns,
    ::testing::Values(
        TurnsCase{"ThirdWinCompletes",
                  kRpsQuest,
                  {W, D, W, L, W},
                  3,
                  1,
                  kRpsQuest + 1,
                  "<color=#20FF00>Three wins</color>",
                  true},
        TurnsCase{
            "FourthWinCompletesNothingMore", kRpsQuest, {W, W, W, W}, 4, 0, kRpsQuest + 1, "You win", true},
        TurnsCase{"OneLossTwoWins", kRpsQuest, {L, W, W}, 2, 1, kRpsQuest, "You win", false},
        TurnsCase{"DrawsCountForNoOne", kRpsQuest, {D, D}, 0, 0, kRpsQuest, "Draw", false},
        TurnsCase{"WinsBeforeTheQuestDoNotCount",
                  kRpsQuest - 1,
                  {W, W, W, L},
                  0,
                  1,
                  kRpsQuest - 1,
                  "You lose",
                  false},
        TurnsCase{
            "ClearedQuestNeverReports", kRpsQuest + 1, {W, W, W}, 3, 0, kRpsQuest + 1, "You win", true}),
    [](const ::testing::TestParamInfo<TurnsCase>& row) { return std::string(row.param.situation); });

TEST(RpsComputer, ATurnShowsFistsThenRevealsTheGesturesOfTheOutcome) {
    const struct {
        std::string button;
        MiniGameResult result;
        std::string player;
        std::string bot;
    } cases[] = {
        {"Rock", MiniGameResult::Win, "Rock", "Bot Scissors"},
        {"Paper", MiniGameResult::Lose, "Paper", "Bot Scissors"},
        {"Scissors", MiniGameResult::Draw, "Scissors", "Bot Scissors"},
        {"Scissors", MiniGameResult::Win, "Scissors", "Bot Paper"},
    };
    // One run serves all four turns, so each pass must wait until its turn has ended; a press
    // during a running turn would be ignored.
    MiniGameRun run(kRpsQuest);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button + " " + std::to_string(static_cast<int>(c.result)));
        RockPaperScissors::SetRate(run.World(), c.result == MiniGameResult::Win,
                                   c.result == MiniGameResult::Draw, c.result == MiniGameResult::Lose);
        engine::Image& player = *run.Find("/RPS Computer/Player Hand").GetComponent<engine::Image>();
        engine::Image& bot = *run.Find("/RPS Computer/Bot Hand").GetComponent<engine::Image>();
        run.Touch("/RPS Computer/" + c.button, "/Red Hand");
        EXPECT_EQ(Text(run, "Result"), "Playing");
        // Both hands start as fists whatever was pressed. In the Rock row the player's sprite
        // therefore stays the same at the reveal, and only the bot's changes.
        EXPECT_EQ(player.sprite.Name(), "sprites/Rock");
        EXPECT_EQ(bot.sprite.Name(), "sprites/Bot Rock");
        // Mid-shake the hands lean apart.
        run.Seconds(0.1f);
        EXPECT_GT(player.Object().LocalEulerAngles().z, 1.0f);
        // Euler angles are read here as 0 to 360, so a lean to the negative side shows as a large
        // value: -10 degrees reads as 350.
        EXPECT_GT(bot.Object().LocalEulerAngles().z, 180.0f);
        // Six legs of 0.15 s, then the reveal settles upright within the first second.
        run.Seconds(0.9f);
        EXPECT_EQ(player.sprite.Name(), "sprites/" + c.player);
        EXPECT_EQ(bot.sprite.Name(), "sprites/" + c.bot);
        run.Seconds(1.0f);
        run.Frames(3);
        EXPECT_FALSE(run.Rps().isLoadingResult);
        // A quaternion and its negation are the same rotation, so w may settle at 1 or -1. A
        // leftover lean of 10 degrees would give about 0.996 and fail.
        EXPECT_NEAR(std::abs(player.Object().LocalRotation().w), 1.0f, 1e-4f) << "upright again";
    }
}

TEST(RpsComputer, TheDriverSetsItUpBothWays) {
    MiniGameRun run(kRpsQuest);
    RockPaperScissors::SetRate(run.World(), 1, 0, 0);
    run.PlayTurn("Rock");
    // Without a win on the board the zero expected after the set-up would prove nothing, so the
    // test stops here if the count is not 1.
    ASSERT_EQ(run.Drive("get /RPS Computer RPSComputer winTimes")["value"], 1);
    // The full set-up, as the quest calls it, starts the score again...
    run.Drive("call /RPS Computer RPSComputer SetUp_DefaultState \"/Quests/Quest 1\" 0 false");
    EXPECT_EQ(run.Drive("get /RPS Computer RPSComputer winTimes")["value"], 0);
    EXPECT_EQ(run.Drive("get /RPS Computer RPSComputer _state")["value"], false);
    // ...and the short one only takes the step and the cleared flag.
    run.Drive("call /RPS Computer RPSComputer SetUp_DefaultState 4 true");
    EXPECT_EQ(run.Drive("get /RPS Computer RPSComputer indexInQuest")["value"], 4);
    EXPECT_EQ(run.Drive("get /RPS Computer RPSComputer _state")["value"], true);
}

TEST(RpsComputer, OnlyALostTurnAsksForAnInterstitial) {
    const struct {
        MiniGameResult result;
        bool advert;
    } cases[] = {{MiniGameResult::Lose, true}, {MiniGameResult::Win, false}, {MiniGameResult::Draw, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // Before its quest is current, so a win completes nothing that could ask for one.
        MiniGameRun run(kRpsQuest - 1);
        AdsManager::SetTestModeForTesting(run.World(), false);
        run.Seconds(3.0f);  // the interstitial has loaded
        RockPaperScissors::SetRate(run.World(), c.result == MiniGameResult::Win,
                                   c.result == MiniGameResult::Draw, c.result == MiniGameResult::Lose);
        run.Touch("/RPS Computer/Rock", "/Blue Hand");
        run.Seconds(1.0f);  // the hands reveal after 1 s
        run.Frames(2);
        EXPECT_EQ(run.Runtime().Ads().Showing() == engine::AdvertKind::Interstitial, c.advert);
    }
}

TEST(RpsComputer, PressesDuringATurnAndTouchesOtherThanHandsAreIgnored) {
    MiniGameRun run(kRpsQuest);
    // Every turn is a forced loss, so LoseTimes tells how many turns were really played.
    RockPaperScissors::SetRate(run.World(), 0, 0, 1);
    // The player's body does not press.
    run.Touch("/RPS Computer/Rock", "/Player");
    EXPECT_FALSE(run.Rps().isLoadingResult);

    run.Touch("/RPS Computer/Rock", "/Blue Hand");
    run.Seconds(0.5f);
    run.Touch("/RPS Computer/Paper", "/Red Hand");
    run.Touch("/RPS Computer/Rock", "/Red Hand");
    run.Seconds(0.5f);
    EXPECT_EQ(run.Rps().selectedAnswer, 1) << "rock";
    EXPECT_NEAR(ButtonHeight(run, "Rock"), 0.717f, 1e-4f);
    EXPECT_NEAR(ButtonHeight(run, "Paper"), 0.746f, 1e-4f);

    // This completes two seconds since the first press. Had a press at 0.5 s restarted the turn,
    // about half a second would still be left and the loading flag would be set.
    run.Seconds(1.0f);
    run.Frames(3);
    EXPECT_FALSE(run.Rps().isLoadingResult);
    EXPECT_EQ(run.Rps().selectedAnswer, -1);
    EXPECT_EQ(run.Rps().LoseTimes(), 1) << "one turn was played";
    run.Seconds(0.3f);  // the button rises in 0.3 s
    EXPECT_NEAR(ButtonHeight(run, "Rock"), 0.746f, 1e-4f);
}

TEST(RpsComputer, AComputerDeactivatedMidTurnIsReadyToPlayWhenActivatedAgain) {
    MiniGameRun run(kRpsQuest);
    RockPaperScissors::SetRate(run.World(), 1, 0, 0);
    run.Touch("/RPS Computer/Scissors", "/Blue Hand");
    run.Seconds(0.5f);
    run.Find("/RPS Computer").SetActive(false);
    // Three seconds exceed the 1.5 s left of the turn, so a turn still running in the background
    // would have finished and counted its forced win.
    run.Seconds(3.0f);
    EXPECT_EQ(run.Rps().WinTimes(), 0) << "the stopped turn never finished";
    run.Find("/RPS Computer").SetActive(true);
    run.Frames(1);
    EXPECT_FALSE(run.Rps().isLoadingResult);
    EXPECT_EQ(run.Rps().selectedAnswer, -1);
    // The weights set at the start still force a win, and the press gets through only if the
    // loading flag was cleared.
    run.PlayTurn("Rock");
    EXPECT_EQ(run.Rps().WinTimes(), 1) << "the buttons answer again";
}

}  // namespace
