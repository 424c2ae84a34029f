/*
 * Turns queued pointer events and scripted gestures into calls on handler components. BeginFrame
 * delivers the queued drags first, then hands the frame's pointer events to Press, Move and
 * Release, which share one record per finger in fingers_. A press finds its click and drag
 * handlers by walking up from the raycast hit, and the rest of the gesture reuses them.
 * ClickObject and PressObject go through the Input queue and so take the same path, while
 * QueueDrag bypasses fingers_. A handler may change the finger table, so records are copied or
 * looked up again around calls.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponentKinds.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {

// Accepts null, so callers can pass the result of a parent walk, a raycast or ObjectRef::Get()
// straight in.
bool Usable(const SceneObject* object) {
    return object && object->ActiveInHierarchy() && !object->IsDestroyRequested();
}

bool Handles(const Component& component) {
    return component.IsActiveAndEnabled() && !component.IsDestroyRequested();
}

template <class I>
bool HasHandler(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if ((ui_kind::Of(*c) & ui_kind::HandlerBit<I>()) && Handles(*c)) return true;
    }
    return false;
}

// The first object, from `start` up through its parents, with a live handler of I.
template <class... I>
SceneObject* FindHandler(SceneObject* start) {
    if (!Usable(start)) return nullptr;
    for (SceneObject* o = start; o; o = o->Parent()) {
        // One match among the listed interfaces is enough: the hover search stops at an object
        // that handles only enter or only exit.
        if ((HasHandler<I>(*o) || ...)) return o;
    }
    return nullptr;
}

// Calls every live handler of I on the object. Handles are taken first and each component is
// checked again before its call, since an earlier handler may have changed anything.
template <class I, class F>
void Deliver(World& world, SceneObject* object, const char* step, F&& call) {
    if (!Usable(object)) return;
    std::vector<SlotHandle> handles;
    for (const auto& c : object->Components()) {
        if ((ui_kind::Of(*c) & ui_kind::HandlerBit<I>()) && Handles(*c)) handles.push_back(c->Handle());
    }
    for (SlotHandle h : handles) {
        Component* c = ResolveComponent(h);
        if (!c || !Handles(*c) || !Usable(&c->Object())) continue;
        world.Guarded(*c, step, [&] { call(*dynamic_cast<I*>(c)); });
    }
}

}  // namespace

void UiEventSystem::BeginFrame() {
    // Emptied before delivery, so a drag queued by an OnDrag handler waits for the next frame
    // instead of growing the list being walked.
    auto drags = std::move(pendingDrags_);
    pendingDrags_.clear();
    for (const PendingDrag& drag : drags) {
        SceneObject* target = FindHandler<IDragHandler>(drag.target.Get());
        if (!target) continue;  // gone or hidden since it was queued
        Vec2 at;
        if (auto* rect = target->GetComponent<RectTransform>(); rect && rect->RootCanvas())
            at = rect->RootCanvas()->CanvasToPointer(rect->ScreenRect().Center());
        // The drag appears to end `delta` away from the centre of the handler's own rectangle:
        // centre (200, 100) with delta (5, 0) reports position (205, 100).
        DragEvent event{kTapFinger, at + drag.delta, drag.delta};
        Deliver<IDragHandler>(world_, target, "OnDrag", [&](IDragHandler& h) { h.OnDrag(event); });
    }
    // Copied: a handler may queue more input, which belongs to the next frame.
    const std::vector<PointerEvent> events = world_.GetInput().PointerEvents();
    for (const PointerEvent& event : events)
        Dispatch(event);
}

void UiEventSystem::Dispatch(const PointerEvent& event) {
    switch (event.type) {
        case PointerEvent::Type::Down:
            Press(event.finger, event.position);
            break;
        case PointerEvent::Type::Move:
            Move(event.finger, event.position);
            break;
        case PointerEvent::Type::Up:
            Release(event.finger, event.position, true);
            break;
    }
}

SceneObject* UiEventSystem::ObjectAt(Vec2 pointer) const {
    Graphic* graphic = UiRaycaster::TopGraphicAt(world_, pointer);
    return graphic ? &graphic->Object() : nullptr;
}

std::vector<int> UiEventSystem::FingersDown() const {
    std::vector<int> fingers;
    for (const auto& [finger, state] : fingers_)
        fingers.push_back(finger);
    return fingers;
}

void UiEventSystem::UpdateHover(Finger& state, SceneObject* hit, const PointerData& pointer) {
    SceneObject* now = FindHandler<IPointerEnterHandler, IPointerExitHandler>(hit);
    SceneObject* before = state.hovered.Get();
    // Compares handlers, not graphics, so sliding from a button's label to its background sends
    // nothing when both lead up to the same handler.
    if (now == before) return;
    // Stored before any handler runs; `state` must not be touched after the calls below, which may
    // erase its entry from fingers_.
    state.hovered = now;
    // Held by reference because an exit handler may destroy the object about to be entered.
    ObjectRef entering(now);
    Deliver<IPointerExitHandler>(world_, before, "OnPointerExit",
                                 [&](IPointerExitHandler& h) { h.OnPointerExit(pointer); });
    Deliver<IPointerEnterHandler>(world_, entering.Get(), "OnPointerEnter",
                                  [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer); });
}

void UiEventSystem::Press(int finger, Vec2 position) {
    // A second down without an up: the platform lost the release. End the old press quietly.
    if (fingers_.contains(finger)) Release(finger, position, false);

    ObjectRef hit(ObjectAt(position));
    Finger& state = fingers_[finger];
    state.pressPosition = position;
    state.lastDragPosition = position;
    state.pressHit = hit;
    // Click and drag handlers are sought separately and may be different objects, so a button
    // inside a draggable area can take the click while its parent takes the drag.
    state.clickable = FindHandler<IPointerClickHandler>(hit.Get());
    state.dragged = FindHandler<IDragHandler>(hit.Get());

    PointerData pointer{finger, position, position};
    UpdateHover(state, hit.Get(), pointer);
    // The enter handlers may have ended this press (or re-pressed the finger): look again.
    if (!fingers_.contains(finger)) return;
    Deliver<IPointerDownHandler>(world_, FindHandler<IPointerDownHandler>(hit.Get()), "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
}

void UiEventSystem::Move(int finger, Vec2 position) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    PointerData pointer{finger, position, it->second.pressPosition};
    UpdateHover(it->second, ObjectAt(position), pointer);

    it = fingers_.find(finger);  // handlers may have changed the finger table
    if (it == fingers_.end()) return;
    Finger& state = it->second;
    SceneObject* dragged = state.dragged.Get();
    // Without a usable drag handler the press never counts as a drag, so it can still click
    // however far the finger wandered.
    if (!Usable(dragged)) return;
    // Affects only the later click, as drag events go out below the threshold too. From a press at
    // (0, 0), moving to (6, 8) is exactly 10 and still clicks; (7, 8) does not. Moving back does
    // not clear the flag.
    if ((position - state.pressPosition).Length() > kDragThreshold) state.dragging = true;
    DragEvent drag{finger, position, position - state.lastDragPosition};
    // Updated before delivery, since the handler may end the press and leave `state` dangling.
    // Each delta thus starts where the last one ended, the first at the press position.
    state.lastDragPosition = position;
    Deliver<IDragHandler>(world_, dragged, "OnDrag", [&](IDragHandler& h) { h.OnDrag(drag); });
}

void UiEventSystem::Release(int finger, Vec2 position, bool allowClick) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    // Taken out of the table first, so a handler that presses again starts a fresh press.
    Finger state = it->second;
    fingers_.erase(it);
    PointerData pointer{finger, position, state.pressPosition};

    // With allowClick false the up and exit events still go out, so a widget held by a lost press
    // is let go; only the click is withheld.
    Deliver<IPointerUpHandler>(world_, FindHandler<IPointerUpHandler>(state.pressHit.Get()), "OnPointerUp",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    if (allowClick && !state.dragging) {
        SceneObject* clickable = state.clickable.Get();
        // The raycast runs after the up handlers, so a click is dropped if they hid the widget or
        // something now covers it.
        if (clickable && FindHandler<IPointerClickHandler>(ObjectAt(position)) == clickable) {
            Deliver<IPointerClickHandler>(world_, clickable, "OnPointerClick",
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
        }
    }
    Deliver<IPointerExitHandler>(world_, state.hovered.Get(), "OnPointerExit",
                                 [&](IPointerExitHandler& h) { h.OnPointerExit(pointer); });
}

// Writes `centre` only on success and `whyNot` only on refusal.
bool UiEventSystem::PointerCentreOf(SceneObject& object, Vec2& centre, std::string& whyNot) const {
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) {
        whyNot = "object " + object.Path() + " is inactive";
        return false;
    }
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        whyNot = "object " + object.Path() + " has no RectTransform";
        return false;
    }
    Canvas* canvas = rect->RootCanvas();
    if (!canvas) {
        whyNot = "object " + object.Path() + " is not on a canvas";
        return false;
    }
    centre = canvas->CanvasToPointer(rect->ScreenRect().Center());
    return true;
}

bool UiEventSystem::ClickObject(SceneObject& object, std::string& whyNot) {
    Vec2 centre;
    if (!PointerCentreOf(object, centre, whyNot)) return false;
    Input& input = world_.GetInput();
    // Both events share one position, so the tap itself adds no movement that could turn it into a
    // drag.
    input.QueuePointer({PointerEvent::Type::Down, kTapFinger, centre});
    input.QueuePointer({PointerEvent::Type::Up, kTapFinger, centre});
    return true;
}

bool UiEventSystem::PressObject(SceneObject& object, int finger, std::string& whyNot) {
    Vec2 centre;
    if (!PointerCentreOf(object, centre, whyNot)) return false;
    world_.GetInput().QueuePointer({PointerEvent::Type::Down, finger, centre});
    // Remembered so the release lands where the press did, even if the object has since moved or
    // gone.
    pressedObjects_[finger] = centre;
    return true;
}

void UiEventSystem::ReleaseFinger(int finger) {
    auto it = pressedObjects_.find(finger);
    if (it == pressedObjects_.end()) return;
    world_.GetInput().QueuePointer({PointerEvent::Type::Up, finger, it->second});
    // Forgotten once lifted, so a second ReleaseFinger for the same finger queues nothing.
    pressedObjects_.erase(it);
}

bool UiEventSystem::QueueDrag(SceneObject& object, Vec2 delta, std::string& whyNot) {
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) {
        whyNot = "object " + object.Path() + " is inactive";
        return false;
    }
    // Only an early refusal: the handler found here is not kept, and BeginFrame searches again
    // from the object, as the hierarchy may change in between.
    if (!FindHandler<IDragHandler>(&object)) {
        whyNot = "nothing on " + object.Path() + " or above it handles drags";
        return false;
    }
    if (InputListener* listener = world_.GetInput().Listener()) listener->OnDrag(object.Path(), delta);
    pendingDrags_.push_back({ObjectRef(&object), delta});
    return true;
}

}  // namespace engine
