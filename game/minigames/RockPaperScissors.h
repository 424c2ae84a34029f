#pragma once

#include "game/core/MiniGameResult.h"

namespace engine {
class World;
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

    // The weights are shared by every computer of a world; a new world starts with none set.
    // In a test build every turn is a win, whatever the weights asked for.
    static void SetRate(engine::World& world, int rateWin, int rateDraw, int rateLose);
    // The draws come from the world's random numbers.
    static MiniGameResult GetAnswerFromRate(engine::World& world);
    static int GetBotAnswer(MiniGameResult miniGameResult, int playerAnswer);
    static MiniGameResult GetLogicGame(int player, int bot);
    static MiniGameResult Fight(engine::World& world, int intChoosePlayer);
};
