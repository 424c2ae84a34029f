#pragma once

#include "game/interactables/CollectableObject.h"

// A battery lying in the level: picked up by a touch, nothing more.
class Battery : public CollectableObject {
  public:
    static void Reflect(engine::TypeBuilder<Battery>& type);
};
