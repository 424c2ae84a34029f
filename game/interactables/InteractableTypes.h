#pragma once

namespace game {

// The level objects that the player's body and hands complete or trigger, and the looks they
// change, under the names scenes use.
void RegisterInteractableTypes();

}  // namespace game
