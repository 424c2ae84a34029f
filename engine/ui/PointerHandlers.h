#pragma once
// The pointer events a widget can handle. A component takes part by deriving from the
// interfaces it needs (after Component, which must stay its first base):
//
//   class JumpButton : public engine::Component, public engine::IPointerDownHandler { ... };
//
// The UI event system (UiEventSystem.h) finds the top-most graphic under the finger and hands
// each event to the first object, from that graphic up through its parents, that has an
// active, enabled component with the matching interface; every such component on that object
// gets it. Positions are in pointer units (Canvas.h): 1920x1080, origin bottom left.

#include "engine/core/Math.h"

namespace engine {

struct PointerData {
    int finger = 0;
    Vec2 position;       // where the finger is now
    Vec2 pressPosition;  // where it went down
};

struct DragEvent {
    int finger = 0;
    Vec2 position;  // where the finger is now
    Vec2 delta;     // movement since the previous drag event of this press (or since the press)
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerData& pointer) = 0;
};

// Goes to the object that took the press, wherever the finger is released.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerData& pointer) = 0;
};

// A finger that is down moved onto (or went down on) this object.
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerData& pointer) = 0;
};

// A finger slid off this object or was lifted from it.
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerData& pointer) = 0;
};

// Every move of a finger that went down on this object, until it is lifted.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const DragEvent& drag) = 0;
};

// Down and up on the same object, without the press turning into a drag.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerData& pointer) = 0;
};

}  // namespace engine
