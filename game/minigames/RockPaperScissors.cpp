/*
 * Draws an outcome by weight, picks the bot gesture that brings it about, then reads the result
 * back from the two gestures. The weights are kept in the world's state, so SetRate has to run
 * before the first draw.
 */
#include "game/minigames/RockPaperScissors.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/data/Constant.h"

namespace {

struct RockPaperScissorsRates {
    int win = 0;
    int draw = 0;
    int lose = 0;
};

}  // namespace

void RockPaperScissors::SetRate(engine::World& world, int rateWin, int rateDraw, int rateLose) {
    RockPaperScissorsRates& rates = world.State<RockPaperScissorsRates>();
    rates = {rateWin, rateDraw, rateLose};
    if (Constant::IS_TEST_MODE) rates = {1, 0, 0};
}

MiniGameResult RockPaperScissors::GetAnswerFromRate(engine::World& world) {
    const RockPaperScissorsRates& rates = world.State<RockPaperScissorsRates>();
    const int total = rates.win + rates.draw + rates.lose;
    const int n = world.GetRandom().Range(0, total);
    // With weights 5, 5, 5 the total is 15: 0 to 4 wins, 5 to 9 draws and 10 to 14 loses.
    if (n < rates.win) return MiniGameResult::Win;
    if (n < rates.win + rates.draw) return MiniGameResult::Draw;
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
            return playerAnswer == kScissors ? kRock : playerAnswer + 1;
        case MiniGameResult::Draw:
            return playerAnswer;
    }
    return 0;
}

MiniGameResult RockPaperScissors::GetLogicGame(int player, int bot) {
    // For codes 1 to 3 the sum runs from 0 to 4. Rock against scissors gives 1 - 3 + 2 = 0, a win;
    // scissors against paper gives 3, also a win; equal gestures give 2, a draw.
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

MiniGameResult RockPaperScissors::Fight(engine::World& world, int intChoosePlayer) {
    // With nothing selected (-1) a drawn win turns into a loss: the bot answers 0, and -1 - 0 + 2
    // is 1.
    const int bot = GetBotAnswer(GetAnswerFromRate(world), intChoosePlayer);
    return GetLogicGame(intChoosePlayer, bot);
}
