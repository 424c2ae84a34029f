#pragma once
// SDL's device events onto the engine's input and the game's touch controls:
//  - touch fingers are fingers (1, 2, ... in the order they touch), the mouse is finger 0;
//  - every key that goes down is queued by name (F1 restarts the game);
//  - WASD or the arrows hold the walking stick, as does the gamepad's left stick;
//  - bound keys and gamepad buttons hold their touch button while they are down;
//  - mouse-look (toggled by the right button or Tab, released by Escape) turns relative mouse
//    motion into look drags, as does the right stick; the look area keeps only one drag a
//    frame, so a frame's motion is summed and handed over once, scaled by the look settings;
//  - gamepads are opened when plugged in and closed when pulled out.
// Window coordinates are points; the pointer space is 1920x1080 with y up.

#include <SDL.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Input.h"
#include "engine/render/window/InputBindings.h"
#include "engine/render/window/LookSettings.h"
#include "engine/ui/TouchControls.h"

namespace engine::render {

class InputMapper {
  public:
    static constexpr float kStickDeadZone = 0.2f;
    // Pointer units per second of look at full right-stick deflection.
    static constexpr float kPadLookSpeed = 900.0f;

    InputMapper(Input& input, TouchControls& controls, LookSettings look = {},
                InputBindings bindings = InputBindings::Defaults());
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // The window's size in points, for mapping mouse positions.
    void SetWindowSize(int width, int height);
    void Handle(const SDL_Event& event);
    // Once per frame after the events: the stick, and the frame's look (mouse motion and the
    // right stick for `dt` seconds).
    void Update(float dt);

    // Lets go of everything held (buttons, stick, mouse, mouse-look), for when the window
    // stops hearing the devices.
    void ReleaseEverything();

    bool MouseLook() const { return mouseLook_; }
    void SetMouseLook(bool on);

  private:
    void HandleKey(const SDL_KeyboardEvent& key, bool down);
    void HandleMouseButton(const SDL_MouseButtonEvent& button, bool down);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleFinger(const SDL_TouchFingerEvent& finger, PointerEvent::Type type);
    void HandlePadButton(const SDL_ControllerButtonEvent& button, bool down);
    void HandlePadAxis(const SDL_ControllerAxisEvent& axis);
    void Hold(const std::string& button, const std::string& source, bool down);
    Vec2 WindowToPointer(float x, float y) const;
    Vec2 StickFromKeys() const;

    Input& input_;
    TouchControls& controls_;
    LookSettings look_;
    InputBindings bindings_;
    float windowWidth_ = 1280, windowHeight_ = 720;
    bool mouseLook_ = false;
    bool mouseDown_ = false;
    Vec2 mousePointer_;                                     // where the mouse last was, in pointer space
    std::set<std::string> stickKeys_;                       // movement keys held
    std::map<std::string, std::set<std::string>> holders_;  // button -> the keys/pad controls holding it
    std::map<SDL_FingerID, int> fingers_;
    Vec2 leftStick_, rightStick_;
    Vec2 lookThisFrame_;
    std::map<std::string, bool> triggerDown_;
    Vec2 lastStick_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace engine::render
