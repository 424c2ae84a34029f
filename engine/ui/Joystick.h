#pragma once
// The on-screen walking stick. A finger that goes down inside the joystick's rectangle grabs
// it; while it is held, the finger's offset from the rectangle's centre, divided by half the
// rectangle's size times handleRange, is the scaled value, each component in -1..1 and the
// whole clamped to length 1 (so a diagonal push walks no faster than a straight one). Offsets
// shorter than deadZone (as a fraction of full deflection) read as (0, 0). Lifting the finger
// returns the value to (0, 0). Other fingers pass over a grabbed joystick without effect.
//
// The automation driver holds the stick at a value with SetHeld, which lasts until the next
// SetHeld or until a finger takes the joystick. The joystick needs a graphic that catches the
// pointer (its background image) for taps to reach it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
  public:
    float handleRange = 1;
    float deadZone = 0;
    // The knob, moved to show the deflection; optional.
    Ref<RectTransform> handle;

    Vec2 Value() const { return value_; }
    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    bool IsGrabbed() const { return finger_ >= 0; }

    // Clamped like a finger's value (length at most 1).
    void SetHeld(Vec2 value);

    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const DragEvent& drag) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnDeactivate() override;

    static void Reflect(TypeBuilder<Joystick>& type);

  private:
    Vec2 ValueAt(Vec2 pointer) const;
    void Show(Vec2 value);

    Vec2 value_;
    int finger_ = -1;
};

}  // namespace engine
