#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interactables/CollectableObject.h"

// A brick wall that only the mace breaks while it flies. Broken, the solid wall stops blocking
// and its pieces, until then still and without collision, fall apart with a random kick each.
class SafeBarrier : public CollectableObject {
  public:
    // The largest kick, per axis, that a piece gets when the wall collapses (metres per second).
    static constexpr int kMaxPieceKick = 9;
    static constexpr float kRollingGapSeconds = 0.2f;

    engine::Ref<engine::Collider> wallCollider;
    std::vector<engine::Ref<engine::Rigidbody>> componentBodies;

    // Made on creation, so a cleared quest can collapse the wall before the first frame.
    void OnCreate() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

    const std::vector<engine::Ref<engine::Collider>>& ComponentColliders() const {
        return componentColliders;
    }

    static void Reflect(engine::TypeBuilder<SafeBarrier>& type);

  protected:
    void OnCollected(bool isInit) override;

  private:
    void FindComponentColliders();
    engine::Sequence CrumbleSound();

    std::vector<engine::Ref<engine::Collider>> componentColliders;
    bool collidersFound_ = false;
};
