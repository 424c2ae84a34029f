#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"

class MyPlayer;

// The monster: it heads for the player over the navigation mesh every physics step and catches
// them on contact, which opens the revive panel. After a revive it goes back to its post. The
// chapter scripts decide when it plays by enabling it, its animator and its collider.
// Its rags and arms are posed by its animator: standing ("Idle") while it holds still or stops,
// running ("Run"), and the catch's lunge ("Lunge").
// Its touch is a catch played out before the revive panel opens: the player's controls stop,
// the camera turns to its eyes, it lunges at the camera and the view cuts to dark; a revive
// gives the player back their controls and their view.
// A player put at a quest's start, by a revive or by opening a chapter where it was left, gets a
// moment to look round: the monster holds still for kGraceSeconds of play first.
class Grimble : public engine::Component {
  public:
    static constexpr float kGraceSeconds = 2.0f;
    // From the touch to the revive panel, in scaled seconds.
    static constexpr float kCatchSeconds = 1.0f;

    engine::ObjectRef player;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavAgent> agent;
    engine::ObjectRef lastQuestPos;
    engine::Ref<engine::Collider> collider;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void OnDestroyed() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

    // Back to the post; also what a revive does to every monster.
    void Reset();
    void TransportTo(engine::Vec3 position, engine::Quat rotation);
    // Still within the grace that follows a revive or the chapter's opening.
    bool HoldsStill() const;
    bool IsCatching() const { return catching_; }
    // Nothing stands between its eyes and the player's: walls, doors and furniture hide the
    // player from it, the level's trigger volumes do not.
    bool SeesPlayer() const;
    // Where its pale eyes shine, in the hood above its feet.
    engine::Vec3 EyePosition() const;

    static void Reflect(engine::TypeBuilder<Grimble>& type);

  private:
    void StartGrace();
    engine::Vec3 ChaseTarget() const;
    // Its animator's state for what it does now: standing, running or lunging.
    const char* BodyState() const;
    engine::Sequence Catch();
    // Undoes what the catch did to the player's view and to its own body.
    void EndCatch();

    double graceEndsAt_ = 0;  // in the world's scaled seconds
    engine::ListenerId reviveListener_ = 0;
    bool listening_ = false;
    bool catching_ = false;
    engine::Ref<MyPlayer> caughtPlayer_;
    float fogDensityBeforeCatch_ = 0;
};
