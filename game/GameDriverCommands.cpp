/*
 * Builds the engine's driver over the given runtime and clock and adds the player command table
 * before handing over ownership.
 */
#include "game/GameDriverCommands.h"

#include "engine/drive/Driver.h"
#include "game/player/PlayerDriverCommands.h"

namespace game {

std::unique_ptr<engine::Driver> MakeGameDriver(engine::Runtime& runtime, engine::FixedClock& clock) {
    auto driver = std::make_unique<engine::Driver>(runtime, clock);
    driver->AddCommands(PlayerDriverCommands());
    return driver;
}

}  // namespace game
