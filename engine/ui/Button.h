#pragma once
// A tappable control. A tap (down and up on it) runs its click list — the operations the level
// designer bound in the scene — and then the listeners code added. A button that is not
// interactable still takes the tap, so nothing beneath it reacts, but does nothing with it.
//
// The graphic on the button's own object is drawn tinted by the button's state: pressed while
// a finger that went down on it is over it, highlighted while a finger is over it, disabled
// while it is not interactable. A change of state cross-fades the tint over `fadeDuration`
// seconds of real time, so the buttons of a frozen game (the revive panel's) still answer.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
  public:
    bool interactable = true;
    std::vector<ClickBinding> onClick;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // 0 changes the tint at once

    ButtonState State() const;
    // The colour of the current state, which the tint fades towards.
    Color StateColor() const;
    // The colour the button's graphic is multiplied by now.
    Color Tint() const { return tint_; }

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }

    // What a tap does; also callable from code. Nothing happens while the button is not
    // interactable or not active and enabled. A binding or listener that fails is logged and
    // the rest still run.
    void Click();

    void OnPointerClick(const PointerData& pointer) override;
    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnPointerEnter(const PointerData& pointer) override;
    void OnPointerExit(const PointerData& pointer) override;
    void OnActivate() override;
    void OnFrame() override;
    void OnDeactivate() override;

    static void Reflect(TypeBuilder<Button>& type);

  private:
    Event<> listeners_;
    int fingersOver_ = 0;
    bool pressed_ = false;
    Color tint_;
    Color fadeFrom_, fadeTo_;
    float fadeElapsed_ = 0;
};

}  // namespace engine
