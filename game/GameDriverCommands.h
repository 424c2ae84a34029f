#pragma once
// The game's driver commands: each subsystem hands the driver its own table.

namespace engine {
class Driver;
}

namespace game {

void RegisterDriverCommands(engine::Driver& driver);

}  // namespace game
