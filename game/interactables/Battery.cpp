/*
 * Registers a collectable whose touch handling and quest report are all inherited.
 */
#include "game/interactables/Battery.h"

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"

void Battery::Reflect(engine::TypeBuilder<Battery>& type) {
    type.Base<CollectableObject>();
}

CLASPRIG_CONTENT_KIND(Battery);
