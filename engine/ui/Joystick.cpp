/*
 * Turns one finger's position into a stick value and moves the knob to match. A press inside the
 * rectangle stores the finger's id, drags with that id recompute the value, and lifting it or
 * deactivating the stick resets both. Changes to the value go through Show, which also places the
 * knob.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vec2 ClampLength(Vec2 v) {
    // Scaling an infinite vector by 1 / length would give NaN, so such input counts as centred.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
    float length = v.Length();
    return length > 1 ? v * (1 / length) : v;
}

}  // namespace

Vec2 Joystick::ValueAt(Vec2 pointer) const {
    auto* rect = Object().GetComponent<RectTransform>();
    if (!rect) return {};
    Canvas* canvas = rect->RootCanvas();
    Vec2 p = canvas ? canvas->PointerToCanvas(pointer) : pointer;
    UiRect area = rect->ScreenRect();
    Vec2 reach = area.size * (0.5f * handleRange);
    // Negated so that NaN is caught along with zero before the divisions below.
    if (!(reach.x > 0) || !(reach.y > 0)) return {};
    Vec2 offset = p - area.Center();
    Vec2 value = ClampLength({offset.x / reach.x, offset.y / reach.y});
    return value.Length() < deadZone ? Vec2{} : value;
}

void Joystick::Show(Vec2 value) {
    value_ = value;
    RectTransform* knob = handle.Get();
    auto* rect = Object().GetComponent<RectTransform>();
    if (!knob || !rect) return;
    // Uses the size before scaling, unlike ValueAt, because a child's anchoredPosition is scaled
    // later by the layout. With width 200, handleRange 1 and value 0.5, the knob moves 50.
    Vec2 reach = rect->Size() * (0.5f * handleRange);
    knob->anchoredPosition = {value.x * reach.x, value.y * reach.y};
}

void Joystick::SetHeld(Vec2 value) {
    if (InputListener* listener = GetWorld().GetInput().Listener())
        listener->OnStickHeld(Object().Path(), value);
    // Once the finger is forgotten, its later drags and lift no longer match, so they cannot
    // overwrite the held value.
    if (IsGrabbed()) finger_ = -1;
    Show(ClampLength(value));
}

void Joystick::OnPointerDown(const PointerData& pointer) {
    if (IsGrabbed()) return;
    auto* rect = Object().GetComponent<RectTransform>();
    if (!rect) return;
    Canvas* canvas = rect->RootCanvas();
    // A child of the joystick may reach outside it; only a press on the stick itself grabs.
    if (!rect->ScreenRect().Contains(canvas ? canvas->PointerToCanvas(pointer.position) : pointer.position))
        return;
    finger_ = pointer.finger;
    Show(ValueAt(pointer.position));
}

void Joystick::OnDrag(const DragEvent& drag) {
    if (drag.finger != finger_) return;
    Show(ValueAt(drag.position));
}

void Joystick::OnPointerUp(const PointerData& pointer) {
    if (pointer.finger != finger_) return;
    finger_ = -1;
    Show({});
}

// A hidden stick cannot be held: the walk must stop rather than run on unseen.
void Joystick::OnDeactivate() {
    finger_ = -1;
    Show({});
}

void Joystick::Reflect(TypeBuilder<Joystick>& type) {
    type.Base<Component>()
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("handle", &Joystick::handle)
        .Property("value", &Joystick::Value)
        .Operation("SetHeld", &Joystick::SetHeld);
}

}  // namespace engine
