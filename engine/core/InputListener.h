#pragma once
// Hears every input the game receives, at the few engine calls all devices and the automation
// driver go through: pointer events and keys queued on Input, the walking stick held at a
// value, a drag handed to a look area, a scene load, and the frame step that consumes them. A recorder of
// plays is one; the world tells it where each frame begins and ends.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent;

class InputListener {
  public:
    virtual ~InputListener() = default;
    virtual void OnFrameBegin(float unscaledDeltaTime) = 0;
    virtual void OnFrameEnd() = 0;
    virtual void OnPointer(const PointerEvent& event) = 0;
    virtual void OnKeyDown(std::string_view key) = 0;
    // `stickPath` names the joystick object held.
    virtual void OnStickHeld(std::string_view stickPath, Vec2 value) = 0;
    // `targetPath` names the object the drag was handed to.
    virtual void OnDrag(std::string_view targetPath, Vec2 delta) = 0;
    // A scene load asked for from outside the frame (the driver's `load`).
    virtual void OnSceneLoad(std::string_view scene, bool additive) = 0;
};

}  // namespace engine
