#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/InputType.h"

namespace Korvex::InputManager {

// One on-screen touch button. It calls nobody: a finger going down latches a press that
// survives the release, and the player's input step reads the latch once and consumes it,
// so every press is seen by exactly one input step however briefly the finger touched.
class InputComponent : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
  public:
    InputType type = InputType::Jump;
    // A finger sliding onto a holdable button holds it (but does not press it).
    bool holdable = false;

    bool IsClick() const { return isClick_; }
    bool IsHold() const { return isHold_; }
    bool IsUse() const { return isClick_ || isHold_; }
    // How many times the button went down since it was made: whether the player has ever used
    // it (a tutorial line fades once they have), whatever consumed the presses.
    int Presses() const { return presses_; }
    // Consumes the latched press; a finger still on the button keeps holding it.
    void ProcessDone() { isClick_ = false; }

    void OnPointerDown(const engine::PointerData& pointer) override;
    void OnPointerUp(const engine::PointerData& pointer) override;
    void OnPointerEnter(const engine::PointerData& pointer) override;
    void OnPointerExit(const engine::PointerData& pointer) override;

    static void Reflect(engine::TypeBuilder<InputComponent>& type);

  private:
    bool isClick_ = false;
    bool isHold_ = false;
    int presses_ = 0;
};

}  // namespace Korvex::InputManager
