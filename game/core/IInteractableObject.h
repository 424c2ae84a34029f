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
    // The form quests call: also remembers the owning quest to report to.
    virtual void SetUp_DefaultState(engine::Ref<BaseQuest> baseQuest, int index, bool defaultState) = 0;
    virtual void OnInteract() = 0;
};
