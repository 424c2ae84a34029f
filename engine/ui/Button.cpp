#include "engine/ui/Button.h"

#include "engine/core/Log.h"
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

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Base<Component>()
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::Click);
}

}  // namespace engine
