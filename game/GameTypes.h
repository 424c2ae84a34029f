#pragma once

namespace game {
// Registers every component, record and description asset of the game with the engine, so
// scene files, saved records and the driver can name them.
void RegisterGameTypes();
}  // namespace game
