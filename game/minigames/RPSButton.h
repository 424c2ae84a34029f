#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"

class RPSComputer;

// One of the three big buttons in front of the rock-paper-scissors computer. A flying hand that
// enters it answers the current turn with the button's gesture; the button sinks and stays down
// until the turn ends.
class RPSButton : public engine::Component {
  public:
    // The gesture code of this button; the computer's set-up gives it.
    int index_ = 0;

    // Resting and pressed heights of the button under its parent.
    static constexpr float kRestY = 0.746f;
    static constexpr float kPressedY = 0.717f;
    static constexpr float kMoveSeconds = 0.3f;

    void Init(engine::Ref<RPSComputer> owner, int index);
    engine::Ref<RPSComputer> Owner() const { return owner_; }

    void OnPress_Anim();
    void OnReset_Anim();

    void OnTriggerEnter(const engine::Contact& contact) override;

    static void Reflect(engine::TypeBuilder<RPSButton>& type);

  private:
    void MoveToHeight(float y);

    engine::Ref<RPSComputer> owner_;
};
