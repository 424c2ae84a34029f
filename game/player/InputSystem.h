#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/Hand.h"
#include "game/core/InputType.h"
#include "game/core/tools/HumbleSingleton.h"
#include "game/player/InputComponent.h"

namespace Korvex::InputManager {

inline constexpr int kInputTypeCount = 4;

// "Jump", "Crouch", "BlueHand", "RedHand"; "?" for a value outside the four.
const char* InputTypeName(InputType type);
std::optional<InputType> ParseInputType(std::string_view name);

// The scene's registry of the four touch buttons. It runs its creation step before every other
// component of the scene, so the registry is complete before anyone asks for a button, and it
// registers the hidden ones too: the hand buttons are usually hidden when the chapter starts.
class InputSystem : public Korvex::Essentials::Scripts::Tools::HumbleSingleton<InputSystem> {
  public:
    static constexpr int kExecutionOrder = -10000;

    void OnCreate() override;

    // The latched press of that button; reading does not consume it.
    bool GetInput(InputType type);
    bool GetInputHold(InputType type);
    // Consumes the presses of all four buttons, acted on or not.
    void ProcessDone();
    engine::Ref<InputComponent> GetInputComponent(InputType type);
    void Active(InputType type, bool active);
    // Shows or hides the button of the blue or red hand; the mace has no button of its own.
    void ToggleUIHand(Hand hand, bool isActive);
    // Touch input has no analogue trigger.
    float GetAxis01() const { return 0.0f; }

    static void Reflect(engine::TypeBuilder<InputSystem>& type);

  private:
    void RegisterButtons();
    // The registered button, or empty after logging (once per type) why there is none.
    InputComponent* Find(InputType type);

    std::array<engine::Ref<InputComponent>, kInputTypeCount> inputConponents_;
    std::array<bool, kInputTypeCount> reportedMissing_{};
};

}  // namespace Korvex::InputManager
