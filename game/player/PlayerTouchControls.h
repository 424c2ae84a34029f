#pragma once
// Keys, mouse-look and gamepads reach the player through the same on-screen widgets a thumb
// uses: the walking stick is held at the device's value, look motion is a drag of the look
// area, and a bound key holds its touch button down with a finger of its own through the UI's
// dispatch (so a panel over the button takes the press, as it would take a thumb's). Scenes
// without the widget (the menu) simply ignore the device.

#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/TouchControls.h"

namespace game {

class PlayerTouchControls final : public engine::TouchControls {
  public:
    // The fingers keys hold buttons with, one per button, clear of the mouse (0), touches
    // (1, 2, ...) and the driver's taps.
    static constexpr int kFirstButtonFinger = 2000;

    explicit PlayerTouchControls(engine::World& world) : world_(world) {}

    void HoldStick(engine::Vec2 value) override;
    void Look(engine::Vec2 delta) override;
    void SetButton(std::string_view button, bool down) override;

  private:
    engine::World& world_;
};

}  // namespace game
