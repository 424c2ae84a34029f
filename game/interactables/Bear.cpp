/*
 * Registers a collectable whose touch handling and quest report are all inherited.
 */
#include "game/interactables/Bear.h"

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"

void Bear::Reflect(engine::TypeBuilder<Bear>& type) {
    type.Base<CollectableObject>();
}

CLASPRIG_CONTENT_KIND(Bear);
