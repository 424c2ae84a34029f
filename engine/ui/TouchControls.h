#pragma once
// What a keyboard, mouse or gamepad can do to the game's on-screen controls: hold the walking
// stick at a value, drag the look area, and hold a named touch button down or let it go. The
// game implements it over its own widgets, so it never learns which device moved.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class TouchControls {
  public:
    virtual ~TouchControls() = default;
    // Each component in -1..1; (0, 0) lets go.
    virtual void HoldStick(Vec2 value) = 0;
    // A drag of the look area by `delta` pointer units (1920x1080 space, y up) this frame.
    virtual void Look(Vec2 delta) = 0;
    // `button` is one of the names the bindings use ("Jump", "Crouch", "BlueHand", "RedHand").
    virtual void SetButton(std::string_view button, bool down) = 0;
};

}  // namespace engine
