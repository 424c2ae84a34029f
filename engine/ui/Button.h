#pragma once
// A tappable control. A tap (down and up on it) runs its click list — the operations the level
// designer bound in the scene — and then the listeners code added. A button that is not
// interactable still takes the tap, so nothing beneath it reacts, but does nothing with it.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
  public:
    bool interactable = true;
    std::vector<ClickBinding> onClick;

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }

    // What a tap does; also callable from code. Nothing happens while the button is not
    // interactable or not active and enabled. A binding or listener that fails is logged and
    // the rest still run.
    void Click();

    void OnPointerClick(const PointerData& pointer) override;

    static void Reflect(TypeBuilder<Button>& type);

  private:
    Event<> listeners_;
};

}  // namespace engine
