#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

// Kills the player on contact, as the monster does: the revive panel opens, once, however
// often the body touches it while the panel is up. Hands and other objects pass harmlessly.
class DeathItem : public engine::Component {
  public:
    void OnTriggerEnter(const engine::Contact& contact) override;

    static void Reflect(engine::TypeBuilder<DeathItem>& type) { type.Base<engine::Component>(); }
};
