#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/BaseQuest.h"
#include "game/core/IInteractableObject.h"

// A level object that is done once the player's body or a launched hand touches it: it shows
// its collected look and reports its step to its quest. Objects of a quest that lies ahead of
// the current one ignore the touch, so a later quest cannot be done early.
class CollectableObject : public engine::Component, public IInteractableObject {
  public:
    void SetUp_DefaultState(int index, bool defaultState) override;
    using IInteractableObject::SetUp_DefaultState;
    // The collect step: collected look first, then the report (which may finish the quest).
    void OnInteract() override;

    void OnTriggerEnter(const engine::Contact& contact) override;

    bool IsCollected() const { return state_; }
    int IndexInQuest() const { return indexInQuest; }

    static void Reflect(engine::TypeBuilder<CollectableObject>& type);

  protected:
    // The collected look; `isInit` is true when a cleared quest sets the object up, which
    // must stay silent.
    virtual void OnCollected(bool isInit);

    bool state_ = false;

  private:
    int indexInQuest = 0;
};
