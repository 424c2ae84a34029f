#pragma once

#include <cstdint>

// Outcome of one play of a mini-game, from the player's side.
enum class MiniGameResult : std::int32_t { Win = 0, Lose = 1, Draw = 2 };
