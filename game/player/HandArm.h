#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

// The stretching arm between a launcher and its hand, drawn by the arm model (1 m along +Z):
// at the end of every frame, once the hand's flight and the camera have moved, it turns from
// its own place, the launcher's muzzle, towards wherever the hand is and stretches to the gap,
// so a flying or holding hand stays tied to the backpack. A hand at home folds it away.
class HandArm : public engine::Component {
  public:
    engine::ObjectRef hand;

    void OnAfterFrame() override;

    static void Reflect(engine::TypeBuilder<HandArm>& type);

  private:
    void Reach();
};
