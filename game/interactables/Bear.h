#pragma once

#include "game/interactables/CollectableObject.h"

// A toy bear lying in the level: picked up by a touch, nothing more.
class Bear : public CollectableObject {
  public:
    static void Reflect(engine::TypeBuilder<Bear>& type);
};
