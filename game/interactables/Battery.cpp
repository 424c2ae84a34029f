#include "game/interactables/Battery.h"

#include "game/core/TypeRegistration.h"

CLASPRIG_CONTENT_KIND(Battery);
