#include "game/interactables/Bear.h"

#include "game/core/TypeRegistration.h"

CLASPRIG_CONTENT_KIND(Bear);
