/*
 * Hands each trigger entry to CatchPlayerOnTouch and keeps no state itself.
 */
#include "game/interactables/DeathItem.h"

#include "game/core/TypeRegistration.h"
#include "game/ui/ingame/PlayerCaught.h"

void DeathItem::OnTriggerEnter(const engine::Contact& contact) {
    CatchPlayerOnTouch(contact);
}

CLASPRIG_CONTENT_KIND(DeathItem);
