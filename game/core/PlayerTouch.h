#pragma once

#include "engine/core/Component.h"

// Who touched a level object. Keys, collectables and holdables answer the player's body as well
// as either launched hand; the computers' buttons answer only a hand.
bool IsPlayerTouch(const engine::Contact& contact);
bool IsHandTouch(const engine::Contact& contact);
