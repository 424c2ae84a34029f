#pragma once

#include "engine/core/Ref.h"
#include "game/core/BaseQuest.h"

// What every level object that a quest sets up offers. The quest gives the object itself, the
// step index to report back through OnDoStep, and its cleared flag: true puts the object in its
// done state at once and silently (no sound, no reward, no report); false leaves it waiting in
// its initial state. Done is final for the rest of the chapter scene.
class IInteractableObject {
  public:
    virtual ~IInteractableObject() = default;

    virtual void SetUp_DefaultState(int index, bool defaultState) = 0;
    // The form quests call: also remembers the owning quest to report to. An object declares
    // `using IInteractableObject::SetUp_DefaultState;` beside its own form to offer this one.
    void SetUp_DefaultState(engine::Ref<BaseQuest> baseQuest, int index, bool defaultState) {
        quest_ = baseQuest;
        SetUp_DefaultState(index, defaultState);
    }
    virtual void OnInteract() = 0;

  protected:
    engine::Ref<BaseQuest> quest_;  // the quest that set the object up, empty before
};
