// The rock-paper-scissors rules: the bot's gesture for each wanted outcome, the outcome of two
// gestures, and the weighted draw of outcomes.

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "engine/core/World.h"
#include "game/minigames/RockPaperScissors.h"

namespace {

using R = MiniGameResult;
using RPS = RockPaperScissors;

struct BotAnswerCase {
    R wanted;
    int player;
    int bot;
};

TEST(RockPaperScissorsRules, BotAnswerGivesTheWantedOutcome) {
    // Codes 1, 2 and 3 are rock, paper and scissors, and the wanted outcome is the player's: a win
    // with rock needs scissors, so player 1 gets bot 3. For a win or loss an out-of-range player
    // code yields 0, while a draw echoes it, as 9 gives 9. An unknown wanted result yields 0 even
    // for a real gesture.
    const BotAnswerCase cases[] = {
        {R::Win, 1, 3},
        {R::Win, 2, 1},
        {R::Win, 3, 2},
        {R::Win, 0, 0},
        {R::Win, 4, 0},
        {R::Win, -1, 0},
        {R::Lose, 1, 2},
        {R::Lose, 2, 3},
        {R::Lose, 3, 1},
        {R::Lose, 0, 0},
        {R::Lose, 7, 0},
        {R::Draw, 1, 1},
        {R::Draw, 2, 2},
        {R::Draw, 3, 3},
        {R::Draw, 0, 0},
        {R::Draw, 9, 9},
        {R::Draw, -1, -1},
        {static_cast<R>(7), 1, 0},
        {static_cast<R>(7), 2, 0},
        {static_cast<R>(7), 3, 0},
        {static_cast<R>(7), 5, 0},
    };
    for (const BotAnswerCase& c : cases) {
        EXPECT_EQ(RPS::GetBotAnswer(c.wanted, c.player), c.bot)
            << "wanted " << static_cast<int>(c.wanted) << ", player " << c.player;
        // For real gestures the ordinary rules agree with the outcome that was asked for.
        if (c.player >= 1 && c.player <= 3 && c.bot != 0) {
            // Rows with bot 0 must stay out of this check: player 1 against 0 gives d = 1 - 0 + 2
            // = 3, a win, which is not the unknown result that was asked for.
            EXPECT_EQ(RPS::GetLogicGame(c.player, c.bot), c.wanted)
                << "player " << c.player << ", bot " << c.bot;
        }
    }
}

TEST(RockPaperScissorsRules, LogicFollowsTheDifferenceOfTheCodes) {
    // d = player - bot + 2: 0 and 3 win, 1 and 4 lose, everything else draws.
    const struct {
        int player;
        int bot;
        R result;
    } cases[] = {
        {2, 1, R::Win},  {3, 2, R::Win},  {1, 3, R::Win},  {1, 2, R::Lose}, {2, 3, R::Lose},
        {3, 1, R::Lose}, {1, 1, R::Draw}, {2, 2, R::Draw}, {3, 3, R::Draw}, {0, 2, R::Win},
        {4, 3, R::Win},  {0, 0, R::Draw}, {9, 1, R::Draw}, {1, 9, R::Draw}, {-1, 0, R::Lose},
    };
    // Codes outside 1 to 3 go through the same sum: 0 against 2 gives d = 0 and wins, -1 against 0
    // gives d = 1 and loses, 9 against 1 gives d = 10 and draws.
    for (const auto& c : cases) {
        EXPECT_EQ(RPS::GetLogicGame(c.player, c.bot), c.result) << "player " << c.player << ", bot " << c.bot;
    }
}

class RockPaperScissorsOdds : public ::testing::Test {
  protected:
    // The fixed seed makes the draws repeat from run to run, so the tolerances below cannot fail
    // by chance.
    void SetUp() override { world_.GetRandom().Seed(11); }
    engine::World world_;
};

TEST_F(RockPaperScissorsOdds, SingleWeightDecidesEveryTurnForEveryGesture) {
    const struct {
        std::array<int, 3> weights;  // win, draw, lose
        R result;
    } cases[] = {{{1, 0, 0}, R::Win}, {{0, 4, 0}, R::Draw}, {{0, 0, 2}, R::Lose}};
    // The size of a lone weight does not matter: 4 or 2 is as certain as 1.
    for (const auto& c : cases) {
        RPS::SetRate(world_, c.weights[0], c.weights[1], c.weights[2]);
        for (int gesture = RPS::kRock; gesture <= RPS::kScissors; ++gesture) {
            for (int turn = 0; turn < 20; ++turn) {
                ASSERT_EQ(RPS::Fight(world_, gesture), c.result) << "gesture " << gesture;
            }
        }
    }
}

TEST_F(RockPaperScissorsOdds, EvenWeightsGiveEachOutcomeAThird) {
    RPS::SetRate(world_, 5, 5, 5);
    std::map<R, int> seen;
    constexpr int kTurns = 6000;
    for (int turn = 0; turn < kTurns; ++turn)
        seen[RPS::GetAnswerFromRate(world_)] += 1;
    // Each outcome is expected 2000 times, give or take 200. One that was never drawn reads as
    // zero from the map and fails.
    for (R result : {R::Win, R::Draw, R::Lose}) {
        EXPECT_NEAR(seen[result], kTurns / 3, kTurns / 30) << static_cast<int>(result);
    }
}

TEST_F(RockPaperScissorsOdds, UnevenWeightsSplitByTheirShares) {
    // 1 : 2 : 7 — the draw reads the weights in the order win, draw, lose.
    RPS::SetRate(world_, 1, 2, 7);
    std::map<R, int> seen;
    constexpr int kTurns = 10000;
    for (int turn = 0; turn < kTurns; ++turn)
        seen[RPS::GetAnswerFromRate(world_)] += 1;
    // The weights add up to 10, so 10000 turns split into 1000, 2000 and 7000. Swapping win and
    // lose would put about 7000 in the first count.
    EXPECT_NEAR(seen[R::Win], 1000, 150);
    EXPECT_NEAR(seen[R::Draw], 2000, 200);
    EXPECT_NEAR(seen[R::Lose], 7000, 250);
}

}  // namespace
