#pragma once

#include "engine/core/Ref.h"
#include "game/core/Hand.h"
#include "game/interactables/CollectableObject.h"

// The backpack pickup: touching it gives the player a launchable hand (or the mace). It wears
// the model of the hand it gives.
class Clasprig : public CollectableObject {
  public:
    engine::ObjectRef blueHand;
    engine::ObjectRef redHand;
    engine::ObjectRef maceHand;
    Hand hand = Hand::Blue;

    void OnFirstFrame() override;

    static void Reflect(engine::TypeBuilder<Clasprig>& type);

  protected:
    void OnCollected(bool isInit) override;
};
