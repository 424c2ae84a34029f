#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/BaseQuest.h"
#include "game/core/IInteractableObject.h"

// A level object done by keeping something in its trigger volume for a while. Every qualifying
// entry or exit flips between holding and not holding (colliders are not counted), so a second
// arrival abandons a hold as surely as a departure does.
class HoldableObject : public engine::Component, public IInteractableObject {
  public:
    void SetUp_DefaultState(int index, bool defaultState) override;
    using IInteractableObject::SetUp_DefaultState;
    // The hold toggle.
    void OnInteract() override;

    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;

    bool GetState() const { return state_; }
    // The idle and completed looks; a plain holdable has none.
    virtual void ToResetState() {}
    virtual void ToCompletedState() {}
    bool IsHolding() const { return holdingIE.has_value(); }
    float HoldingTime() const { return holdingTime; }

    static void Reflect(engine::TypeBuilder<HoldableObject>& type);

  protected:
    virtual bool Qualifies(const engine::Contact& contact) const;
    virtual engine::Sequence OnHolding();

    float holdingTime = 3;  // seconds; the level designer keeps it within 2.5 to 10
    bool state_ = false;
    int indexInQuest = 0;
    std::optional<engine::SequenceId> holdingIE;
};
