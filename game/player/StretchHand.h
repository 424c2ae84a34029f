#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/Hand.h"
#include "game/player/HandShot.h"

// The backpack's pair of launchers: which hands the player has, and which one a press fires.
// The mace has no launcher of its own; it replaces the red hand's model.
class StretchHand : public engine::Component {
  public:
    engine::Ref<HandShot> blueHand;
    engine::Ref<HandShot> redHand;

    // True when the hand was newly shown (pickups play their sound only then); the mace
    // counts as new every time.
    bool ShowHand(Hand hand);
    void Shot(Hand hand);
    // A hand the player has is home and ready to fire: a press now sends it where the view's
    // centre points.
    bool AnyHandReady() const;

    static void Reflect(engine::TypeBuilder<StretchHand>& type);

  private:
    bool ShowLauncher(HandShot& launcher, Hand hand);
};
