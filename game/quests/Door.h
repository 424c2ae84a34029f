#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "game/core/BaseQuest.h"
#include "game/core/IInteractableObject.h"

// A door between two areas of a level. It belongs to one quest: an exit door opens when its
// quest completes; a password door (every door of an escape quest) does not open by itself
// when the player walks into it but tells its quest, which decides. Open is final for the
// chapter scene.
class Door : public engine::Component, public IInteractableObject {
  public:
    // Routes the player's touch through the quest; an escape quest sets it on all its doors.
    bool needPassword = false;

    static constexpr float kOpenDelaySeconds = 0.3f;

    // Learns its quest and step index; a cleared quest's door opens at once and silently.
    using IInteractableObject::SetUp_DefaultState;
    void SetUp_DefaultState(int index, bool defaultState) override;
    // Nothing while the door's quest lies ahead or the door is open; a password door reports
    // its step to the quest, any other door opens.
    void OnInteract() override;
    // Drops the password and interacts, for controls and animation events bound in a scene.
    void UnlockPasword();

    bool IsOpen() const { return state_; }
    int IndexInQuest() const { return indexInQuest_; }
    engine::Ref<BaseQuest> Quest() const { return quest_; }

    void OnTriggerEnter(const engine::Contact& contact) override;

    static void Reflect(engine::TypeBuilder<Door>& type);

  private:
    void OpenDoor();
    engine::Sequence OpenSequence();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::BoxCollider> doorCollider;
    bool state_ = false;
    int indexInQuest_ = -1;
};
