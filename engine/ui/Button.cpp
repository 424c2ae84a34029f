#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    const std::string owner = "Button " + Object().Path();
    // A bound operation may rewrite this list (or destroy the button, which only takes effect
    // at the end of the frame): walk a copy.
    const std::vector<ClickBinding> bindings = onClick;
    for (const ClickBinding& binding : bindings)
        binding.Invoke(owner);
    listeners_.Raise();
}

ListenerId Button::AddListener(std::function<void()> listener) {
    // Each listener is guarded on its own, so one that throws does not silence the others.
    // The wrapper lives inside this button, so `this` outlives it.
    return listeners_.Add([this, listener = std::move(listener)] {
        try {
            listener();
        } catch (const std::exception& e) {
            log::Error("Button {}: click listener failed: {}", Object().Path(), e.what());
        }
    });
}

void Button::OnPointerClick(const PointerData&) {
    Click();
}

ButtonState Button::State() const {
    if (!interactable) return ButtonState::Disabled;
    if (fingersOver_ > 0) return pressed_ ? ButtonState::Pressed : ButtonState::Highlighted;
    return ButtonState::Normal;
}

Color Button::StateColor() const {
    switch (State()) {
        case ButtonState::Highlighted:
            return highlightedColor;
        case ButtonState::Pressed:
            return pressedColor;
        case ButtonState::Disabled:
            return disabledColor;
        case ButtonState::Normal:
            break;
    }
    return normalColor;
}

void Button::OnPointerDown(const PointerData&) {
    pressed_ = true;
}

void Button::OnPointerUp(const PointerData&) {
    pressed_ = false;
}

void Button::OnPointerEnter(const PointerData&) {
    ++fingersOver_;
}

void Button::OnPointerExit(const PointerData&) {
    fingersOver_ = fingersOver_ > 0 ? fingersOver_ - 1 : 0;
}

// A button that appears shows its state at once; only changes while it is up fade.
void Button::OnActivate() {
    tint_ = fadeFrom_ = fadeTo_ = StateColor();
}

void Button::OnFrame() {
    const Color target = StateColor();
    if (!(target == fadeTo_)) {
        fadeFrom_ = tint_;
        fadeTo_ = target;
        fadeElapsed_ = 0;
    }
    fadeElapsed_ += GetWorld().GetTime().unscaledDeltaTime;
    const bool done = !(fadeDuration > 0) || fadeElapsed_ >= fadeDuration;
    tint_ = done ? fadeTo_ : Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration);
}

// The event system sends no exit to an object that went away under a finger.
void Button::OnDeactivate() {
    fingersOver_ = 0;
    pressed_ = false;
}

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Base<Component>()
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("fadeDuration", &Button::fadeDuration)
        .Operation("Click", &Button::Click);
}

}  // namespace engine
