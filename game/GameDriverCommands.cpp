/*
 * Hands the player's command table to the driver; another subsystem's table needs its own
 * AddCommands call here.
 */
#include "game/GameDriverCommands.h"

#include "engine/drive/Driver.h"
#include "game/player/PlayerDriverCommands.h"

namespace game {

void RegisterDriverCommands(engine::Driver& driver) {
    driver.AddCommands(PlayerDriverCommands());
}

}  // namespace game
