#pragma once
// Turns the frame's pointer input into widget events. At the start of every frame it takes the
// pointer events the platform (or the automation driver) queued and, per finger:
//
//  - down: enter to what the finger is now over, then down, both bubbling up from the
//    top-most graphic under it (UiRaycaster.h, PointerHandlers.h);
//  - move while down: exit/enter when the object handling enter/exit under the finger
//    changes, and a drag event to the drag handler found at the press, with the movement
//    since its previous drag event;
//  - up: up to the handler found at the press, then a click when the finger is lifted over
//    the same click handler it went down on and the press did not become a drag (moved more
//    than kDragThreshold with a drag handler to take it), then exit.
//
// Moves of a finger that is not down are ignored: a touch screen has no hover, and a mouse
// hovering over a holdable button must not hold it. Handlers may activate, deactivate or
// destroy anything while events are dispatched; every object is held by handle and checked
// again before each call.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class UiEventSystem : public FrameSystem {
  public:
    // Movement in pointer units after which a press that a drag handler takes no longer clicks.
    static constexpr float kDragThreshold = 10;
    // The finger of taps made by ClickObject, apart from any real finger (and not the primary
    // pointer, so a scripted tap does not also count as a touch of the screen).
    static constexpr int kTapFinger = 1000;

    // Takes part in the frame once added with World::AddSystem; remove it before it goes.
    explicit UiEventSystem(World& world) : world_(world) {}
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    void BeginFrame() override;

    // One pointer event, dispatched at once (BeginFrame does this for the frame's events).
    void Dispatch(const PointerEvent& event);

    // Queues a tap (down and up) at the centre of the object's rectangle for the next frame.
    // It goes through the normal dispatch, so whatever lies on top there takes it. False, with
    // the reason in `whyNot`, when the object is inactive or has no rectangle on a canvas.
    bool ClickObject(SceneObject& object, std::string& whyNot);
    // Holds `finger` down on the centre of the object's rectangle from the next frame, as a key
    // or gamepad button standing in for a thumb on an on-screen button does; ReleaseFinger lifts
    // it where it went down. Same refusals as ClickObject.
    bool PressObject(SceneObject& object, int finger, std::string& whyNot);
    void ReleaseFinger(int finger);

    // Hands the drag handler of the object (or of its nearest parent with one) a drag of
    // `delta` pointer units at the start of the next frame, without touching any finger: the
    // look area is large and often partly covered by buttons, so a tap on its centre could
    // land on one of them.
    bool QueueDrag(SceneObject& object, Vec2 delta, std::string& whyNot);

    // The object of the top-most graphic under a point, or nullptr.
    SceneObject* ObjectAt(Vec2 pointer) const;

    // Fingers that are down now.
    std::vector<int> FingersDown() const;

  private:
    struct Finger {
        Vec2 pressPosition;
        Vec2 lastDragPosition;
        ObjectRef pressHit;   // the graphic's object the finger went down on; up bubbles from it
        ObjectRef clickable;  // the click handler found at the press
        ObjectRef dragged;    // the drag handler found at the press
        ObjectRef hovered;    // the enter/exit handler under the finger now
        bool dragging = false;
    };
    struct PendingDrag {
        ObjectRef target;
        Vec2 delta;
    };

    bool PointerCentreOf(SceneObject& object, Vec2& centre, std::string& whyNot) const;
    void Press(int finger, Vec2 position);
    void Move(int finger, Vec2 position);
    void Release(int finger, Vec2 position, bool allowClick);
    void UpdateHover(Finger& state, SceneObject* hit, const PointerData& pointer);

    World& world_;
    std::map<int, Finger> fingers_;
    std::vector<PendingDrag> pendingDrags_;
    std::map<int, Vec2> pressedObjects_;  // fingers PressObject put down, and where
};

}  // namespace engine
