#pragma once

#include <string>
#include <vector>

namespace game {

// Registers every component, record and description asset of the game with the engine, so
// scene files, saved records and the driver can name them.
void RegisterGameTypes();

// The names of the kinds of quest and object a level places for the player to meet, in name
// order.
std::vector<std::string> ContentKinds();

}  // namespace game
