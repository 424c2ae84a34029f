#include "game/minigames/RockPaperScissors.h"

#include "engine/core/Random.h"
#include "game/data/Constant.h"

void RockPaperScissors::SetRate(int rateWin, int rateDraw, int rateLose) {
    _rateWin = rateWin;
    _rateDraw = rateDraw;
    _rateLose = rateLose;
    if (Constant::IS_TEST_MODE) {
        _rateWin = 1;
        _rateDraw = 0;
        _rateLose = 0;
    }
}

MiniGameResult RockPaperScissors::GetAnswerFromRate(engine::Random& random) {
    const int total = _rateWin + _rateDraw + _rateLose;
    const int n = random.Range(0, total);
    if (n < _rateWin) return MiniGameResult::Win;
    if (n < _rateWin + _rateDraw) return MiniGameResult::Draw;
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
