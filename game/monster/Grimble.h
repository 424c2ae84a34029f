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
// A player put at a quest's start, by a revive or by opening a chapter where it was left, gets a
// moment to look round: the monster holds still for kGraceSeconds of play first.
class Grimble : public engine::Component {
  public:
    static constexpr float kGraceSeconds = 2.0f;

    engine::ObjectRef player;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavAgent> agent;
    engine::ObjectRef lastQuestPos;
    engine::Ref<engine::Collider> collider;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

    // Back to the post; also what a revive does to every monster.
    void Reset();
    void TransportTo(engine::Vec3 position, engine::Quat rotation);
    // Still within the grace that follows a revive or the chapter's opening.
    bool HoldsStill() const;

    static void Reflect(engine::TypeBuilder<Grimble>& type);

  private:
    void StartGrace();

    double graceEndsAt_ = 0;  // in the world's scaled seconds
    engine::ListenerId reviveListener_ = 0;
    bool listening_ = false;
};
