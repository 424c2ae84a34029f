/*
 * Settles a turn backwards: a weighted draw picks the outcome, GetBotAnswer finds the gesture that
 * yields it, and GetLogicGame judges the pair. SetRate must give the weights before a turn is
 * drawn.
 */
#include "game/minigames/RockPaperScissors.h"

#include "engine/core/Random.h"
#include "game/data/Constant.h"

void RockPaperScissors::SetRate(int rateWin, int rateDraw, int rateLose) {
    rateWin_ = rateWin;
    rateDraw_ = rateDraw;
    rateLose_ = rateLose;
    if (Constant::IS_TEST_MODE) {
        rateWin_ = 1;
        rateDraw_ = 0;
        rateLose_ = 0;
    }
}

MiniGameResult RockPaperScissors::GetAnswerFromRate(engine::Random& random) {
    const int total = rateWin_ + rateDraw_ + rateLose_;
    // With weights 5, 5 and 5, n runs from 0 to 14: 0 to 4 win, 5 to 9 draw, 10 to 14 lose.
    const int n = random.Range(0, total);
    if (n < rateWin_) return MiniGameResult::Win;
    if (n < rateWin_ + rateDraw_) return MiniGameResult::Draw;
    return MiniGameResult::Lose;
}

int RockPaperScissors::GetBotAnswer(MiniGameResult miniGameResult, int playerAnswer) {
    if (playerAnswer < kRock || playerAnswer > kScissors) {
        // A draw mirrors whatever came in; no other outcome has a gesture against nonsense.
        return miniGameResult == MiniGameResult::Draw ? playerAnswer : 0;
    }
    switch (miniGameResult) {
        case MiniGameResult::Win:
            // The gesture the player's one beats: rock beats scissors, paper rock, scissors paper.
            return playerAnswer == kRock ? kScissors : playerAnswer - 1;
        case MiniGameResult::Lose:
            // The gesture that beats the player's is one code higher, with scissors wrapping round
            // to rock.
            return playerAnswer == kScissors ? kRock : playerAnswer + 1;
        case MiniGameResult::Draw:
            return playerAnswer;
    }
    return 0;
}

MiniGameResult RockPaperScissors::GetLogicGame(int player, int bot) {
    // Adding 2 makes valid pairs run from 0 to 4. Rock against scissors gives 1 - 3 + 2 = 0, a
    // win; paper against scissors gives 1, a loss.
    switch (player - bot + 2) {
        case 0:
        case 3:
            return MiniGameResult::Win;
        case 1:
        case 4:
            return MiniGameResult::Lose;
        default:
            return MiniGameResult::Draw;
    }
}

MiniGameResult RockPaperScissors::Fight(engine::Random& random, int intChoosePlayer) {
    const int bot = GetBotAnswer(GetAnswerFromRate(random), intChoosePlayer);
    return GetLogicGame(intChoosePlayer, bot);
}
