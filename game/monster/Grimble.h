#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"

// The monster: it heads for the player over the navigation mesh every physics step and catches
// them on contact, which opens the revive panel. After a revive it goes back to its post. The
// chapter scripts decide when it plays by enabling it, its animator and its collider.
class Grimble : public engine::Component {
  public:
    engine::ObjectRef player;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavAgent> agent;
    engine::ObjectRef lastQuestPos;
    engine::Ref<engine::Collider> collider;

    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

    // Back to the post; also what a revive does to every monster.
    void Reset();
    void TransportTo(engine::Vec3 position, engine::Quat rotation);

    static void Reflect(engine::TypeBuilder<Grimble>& type);

  private:
    engine::ListenerId reviveListener_ = 0;
    bool listening_ = false;
};
