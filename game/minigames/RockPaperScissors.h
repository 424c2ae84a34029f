#pragma once

#include "game/core/MiniGameResult.h"

namespace engine {
class Random;
}

// The odds and rules of the computer's rock-paper-scissors. The bot never picks a gesture of
// its own: a turn first draws the outcome from three weights, then shows the gesture that gives
// it. Answer codes: 1 rock, 2 paper, 3 scissors; -1 nothing selected; 0 what the bot answers to
// a code outside 1..3.
class RockPaperScissors {
  public:
    RockPaperScissors() = delete;

    static constexpr int kNoAnswer = -1;
    static constexpr int kRock = 1;
    static constexpr int kPaper = 2;
    static constexpr int kScissors = 3;

    // Shared by every computer in the level.
    static inline int rateWin_ = 0;
    static inline int rateDraw_ = 0;
    static inline int rateLose_ = 0;

    // In a test build every turn is a win, whatever the weights asked for.
    static void SetRate(int rateWin, int rateDraw, int rateLose);
    // The draws come from the caller's world.
    static MiniGameResult GetAnswerFromRate(engine::Random& random);
    static int GetBotAnswer(MiniGameResult miniGameResult, int playerAnswer);
    static MiniGameResult GetLogicGame(int player, int bot);
    static MiniGameResult Fight(engine::Random& random, int intChoosePlayer);
};
