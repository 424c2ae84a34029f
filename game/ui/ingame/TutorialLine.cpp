/*
 * Checks each frame whether the explained control is on screen and in use, and sets the text's
 * visibility and opacity from that. The first use starts a fade, and when the fade runs out the
 * object deactivates itself.
 */
#include "game/ui/ingame/TutorialLine.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Joystick.h"
#include "game/core/TypeRegistration.h"
#include "game/player/CameraDragger.h"
#include "game/player/InputComponent.h"

bool ControlInUse(const engine::SceneObject& control) {
    // The first component found decides alone. A grabbed stick counts as in use even while it
    // rests at (0, 0).
    if (const auto* stick = control.GetComponent<engine::Joystick>())
        return stick->IsGrabbed() || stick->Value() != engine::Vec2{0, 0};
    if (const auto* look = control.GetComponent<CameraDragger>())
        return look->DeltaX() != 0 || look->DeltaY() != 0;
    if (const auto* button = control.GetComponent<Korvex::InputManager::InputComponent>())
        return button->Presses() > 0;
    // An object with none of the three components never counts as used, so its line does not fade.
    return false;
}

bool TutorialLine::Useful() const {
    const engine::SceneObject* shown = control.Get();
    return shown != nullptr && shown->ActiveInHierarchy();
}

bool TutorialLine::Covered() const {
    return std::any_of(hiddenUnder.begin(), hiddenUnder.end(), [](const engine::ObjectRef& panel) {
        return panel.Get() != nullptr && panel->ActiveInHierarchy();
    });
}

void TutorialLine::OnFrame() {
    if (text == nullptr) return;
    // A negative fadeLeft_ means no fade has begun, which keeps continued use from restarting it.
    // Useful() must come before ControlInUse, as it rules out a null control.
    if (fadeLeft_ < 0 && Useful() && ControlInUse(*control)) fadeLeft_ = kFadeSeconds;
    if (fadeLeft_ >= 0) {
        // Faded on real time: a line the player has used goes even while the game stands still.
        fadeLeft_ -= GetWorld().GetTime().unscaledDeltaTime;
        if (fadeLeft_ <= 0) {
            Object().SetActive(false);
            return;
        }
    }
    // A covering panel only holds back the drawing; a fade already begun keeps running down
    // underneath.
    const bool shown = Useful() && !Covered();
    text->SetEnabled(shown);
    // The fade is linear: with kFadeSeconds at 1, a quarter of a second left gives an alpha of
    // 0.25.
    text->color.a = fadeLeft_ >= 0 ? fadeLeft_ / kFadeSeconds : 1.0f;
}

void TutorialLine::Reflect(engine::TypeBuilder<TutorialLine>& type) {
    type.Base<engine::Component>()
        .Field("control", &TutorialLine::control)
        .Field("text", &TutorialLine::text)
        .Field("hiddenUnder", &TutorialLine::hiddenUnder);
}

CLASPRIG_GAME_TYPE(TutorialLine);
