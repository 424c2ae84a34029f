#pragma once

#include "engine/core/Component.h"

// The one way the player dies: what kills (a live cable's sparks, a monster) catches the
// player's body on a touch, and the revive panel opens, once: a touch while it is up changes
// nothing. Hands, pushed crates and walls pass harmlessly. True when this touch caught them.
bool CatchPlayerOnTouch(const engine::Contact& contact);

// The two halves of that rule, for a killer that plays a moment between the touch and the
// panel: whether this touch would catch the player, and opening the panel (once) afterwards.
bool TouchCatchesPlayer(const engine::Contact& contact);
void OpenRevivePanelOnce();
