/*
 * Binds each interactable component class to the string that stands for it, with one
 * engine::Register call per class.
 */
#include "game/interactables/InteractableTypes.h"

#include "engine/core/Reflection.h"
#include "game/interactables/AdsItem.h"
#include "game/interactables/Battery.h"
#include "game/interactables/Bear.h"
#include "game/interactables/Clasprig.h"
#include "game/interactables/CollectableObject.h"
#include "game/interactables/Cube.h"
#include "game/interactables/DeathItem.h"
#include "game/interactables/HandConnector.h"
#include "game/interactables/HoldableObject.h"
#include "game/interactables/SafeBarrier.h"
#include "game/interactables/Switch.h"

namespace game {

void RegisterInteractableTypes() {
    // Each string here equals its class name, but scenes store the string, so renaming a class
    // must leave its string alone or existing scenes would no longer find the type.
    engine::Register<CollectableObject>("CollectableObject");
    engine::Register<Battery>("Battery");
    engine::Register<Bear>("Bear");
    engine::Register<Clasprig>("Clasprig");
    engine::Register<Switch>("Switch");
    engine::Register<SafeBarrier>("SafeBarrier");

    engine::Register<HoldableObject>("HoldableObject");
    engine::Register<HandConnector>("HandConnector");

    engine::Register<DeathItem>("DeathItem");
    engine::Register<Cube>("Cube");
    engine::Register<AdsItem>("AdsItem");
}

}  // namespace game
