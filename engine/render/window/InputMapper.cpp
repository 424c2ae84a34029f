/*
 * Turns SDL events into queued keys and pointer events, held buttons, a walking stick and look
 * drags. Handle passes keys, pointers and buttons on at once, but only records the stick positions
 * and sums the mouse-look motion; Update then sends those once a frame, so it has to run after the
 * frame's events. Hold tracks which controls keep a button down, so that several can share one.
 * ReleaseEverything clears this held state and ends with an Update that lets the walking stick go.
 */
#include "engine/render/window/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace engine::render {
namespace {

constexpr float kTriggerPressed = 0.5f;

// SDL's axis range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
float Axis(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

Vec2 DeadZoned(Vec2 v, float deadZone) {
    return v.Length() < deadZone ? Vec2{} : v;
}

// A diagonal push walks no faster than a straight one, as on the touch stick.
Vec2 ClampedToOne(Vec2 v) {
    // W and D together give (1, 1), of length 1.414, which becomes about (0.707, 0.707).
    const float length = v.Length();
    return length > 1 ? Vec2{v.x / length, v.y / length} : v;
}

// The lowest number from 1 up that is not in use, as 0 is the mouse. If fingers 1 and 2 are down
// and 1 lifts, the next touch is 1 again.
int FreeFinger(const std::map<SDL_FingerID, int>& fingers) {
    for (int candidate = 1;; ++candidate) {
        bool used =
            std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == candidate; });
        if (!used) return candidate;
    }
}

}  // namespace

InputBindings InputBindings::Defaults() {
    InputBindings b;
    b.keys = {{"Space", "Jump"}, {"C", "Crouch"}, {"Q", "BlueHand"}, {"E", "RedHand"}};
    b.padButtons = {
        {"a", "Jump"}, {"b", "Crouch"}, {"leftshoulder", "BlueHand"}, {"rightshoulder", "RedHand"}};
    b.padTriggers = {{"lefttrigger", "BlueHand"}, {"righttrigger", "RedHand"}};
    return b;
}

InputMapper::InputMapper(Input& input, TouchControls& controls, LookSettings look, InputBindings bindings)
    : input_(input), controls_(controls), look_(look), bindings_(std::move(bindings)) {}

// The opened gamepads belong to this object, so it has to be destroyed while SDL's controller
// support is still running.
InputMapper::~InputMapper() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
}

void InputMapper::SetWindowSize(int width, int height) {
    // At least 1, because the pointer and look conversions divide by these.
    windowWidth_ = static_cast<float>(std::max(width, 1));
    windowHeight_ = static_cast<float>(std::max(height, 1));
}

// Window y runs down and pointer y runs up. In a 1280x720 window the point (320, 180) becomes
// (480, 810).
Vec2 InputMapper::WindowToPointer(float x, float y) const {
    return {x / windowWidth_ * Screen::kPointerSpace.x,
            (windowHeight_ - y) / windowHeight_ * Screen::kPointerSpace.y};
}

void InputMapper::SetMouseLook(bool on) {
    if (on == mouseLook_) return;
    // The left button is ignored during mouse-look, so its release would go unheard; the drag is
    // ended here or finger 0 would stay down.
    if (on && mouseDown_) {
        input_.QueuePointer({PointerEvent::Type::Up, 0, mousePointer_});
        mouseDown_ = false;
    }
    mouseLook_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void InputMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            HandleKey(e.key, true);
            break;
        case SDL_KEYUP:
            HandleKey(e.key, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            HandleMouseButton(e.button, true);
            break;
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(e.button, false);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(e.motion);
            break;
        case SDL_FINGERDOWN:
            HandleFinger(e.tfinger, PointerEvent::Type::Down);
            break;
        case SDL_FINGERMOTION:
            HandleFinger(e.tfinger, PointerEvent::Type::Move);
            break;
        case SDL_FINGERUP:
            HandleFinger(e.tfinger, PointerEvent::Type::Up);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            HandlePadButton(e.cbutton, true);
            break;
        case SDL_CONTROLLERBUTTONUP:
            HandlePadButton(e.cbutton, false);
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandlePadAxis(e.caxis);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // The added event carries a device index but the removed event an instance id, so the
            // map is keyed by the instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // The pads share these two sticks, and a removed one sends no more axis events: a
                // stick pushed at that moment would otherwise go on walking or turning.
                leftStick_ = rightStick_ = {};
            }
            break;
        default:
            break;
    }
}

void InputMapper::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    const std::string name = SDL_GetKeyName(key.keysym.sym);
    // Repeats of a held key are neither queued nor allowed to flip mouse-look again.
    if (down && !key.repeat) {
        input_.QueueKeyDown(name);
        if (key.keysym.sym == SDLK_TAB) SetMouseLook(!mouseLook_);
        if (key.keysym.sym == SDLK_ESCAPE) SetMouseLook(false);
    }
    switch (key.keysym.sym) {
        case SDLK_w:
        case SDLK_a:
        case SDLK_s:
        case SDLK_d:
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_LEFT:
        case SDLK_RIGHT:
            if (down) {
                stickKeys_.insert(name);
            } else {
                stickKeys_.erase(name);
            }
            // Movement keys stop here, so a binding for one of them has no effect.
            return;
        default:
            break;
    }
    if (auto it = bindings_.keys.find(name); it != bindings_.keys.end() && !key.repeat)
        Hold(it->second, "key " + name, down);
}

void InputMapper::HandleMouseButton(const SDL_MouseButtonEvent& button, bool down) {
    if (button.which == SDL_TOUCH_MOUSEID) return;  // the finger itself arrives as a finger
    if (button.button == SDL_BUTTON_RIGHT) {
        if (down) SetMouseLook(!mouseLook_);
        return;
    }
    if (button.button != SDL_BUTTON_LEFT || mouseLook_) return;
    // Drops a release whose press was not passed on or was already ended by SetMouseLook.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    mousePointer_ = WindowToPointer(static_cast<float>(button.x), static_cast<float>(button.y));
    input_.QueuePointer({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0, mousePointer_});
}

void InputMapper::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    if (mouseLook_) {
        // Points to pointer units, so a drag turns as far in a window of any size: 10 points
        // across a window 1280 wide are 15 units. Vertical motion is subtracted because window y
        // runs down.
        lookThisFrame_.x += static_cast<float>(motion.xrel) * Screen::kPointerSpace.x / windowWidth_;
        lookThisFrame_.y -= static_cast<float>(motion.yrel) * Screen::kPointerSpace.y / windowHeight_;
        return;
    }
    mousePointer_ = WindowToPointer(static_cast<float>(motion.x), static_cast<float>(motion.y));
    if (mouseDown_) input_.QueuePointer({PointerEvent::Type::Move, 0, mousePointer_});
}

void InputMapper::HandleFinger(const SDL_TouchFingerEvent& finger, PointerEvent::Type type) {
    auto it = fingers_.find(finger.fingerId);
    // A touch that is already known keeps its number; a move or lift of an unknown finger is
    // dropped below.
    if (type == PointerEvent::Type::Down && it == fingers_.end())
        it = fingers_.emplace(finger.fingerId, FreeFinger(fingers_)).first;
    if (it == fingers_.end()) return;
    // SDL gives finger positions as fractions of the window from its top left corner, so the
    // window size is not needed.
    const Vec2 at{finger.x * Screen::kPointerSpace.x, (1.0f - finger.y) * Screen::kPointerSpace.y};
    input_.QueuePointer({type, it->second, at});
    if (type == PointerEvent::Type::Up) fingers_.erase(it);
}

void InputMapper::HandlePadButton(const SDL_ControllerButtonEvent& button, bool down) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button.button));
    if (!name) return;
    if (auto it = bindings_.padButtons.find(name); it != bindings_.padButtons.end())
        Hold(it->second, std::string("pad ") + name, down);
}

void InputMapper::HandlePadAxis(const SDL_ControllerAxisEvent& axis) {
    const float value = Axis(axis.value);
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            leftStick_.x = value;
            return;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's stick axes are positive downwards; the sign is turned so that up is positive.
            leftStick_.y = -value;
            return;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            rightStick_.x = value;
            return;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            rightStick_.y = -value;
            return;
        default:
            break;
    }
    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis.axis));
    if (!name) return;
    auto it = bindings_.padTriggers.find(name);
    if (it == bindings_.padTriggers.end()) return;
    const bool down = value >= kTriggerPressed;
    bool& wasDown = triggerDown_[name];
    // A trigger sends many values during one pull, and just the crossings of the threshold reach
    // Hold: 16383 still counts as up, 16384 as down.
    if (down != wasDown) Hold(it->second, std::string("pad ") + name, down);
    wasDown = down;
}

// A button stays down while any key or pad control bound to it is down.
void InputMapper::Hold(const std::string& button, const std::string& source, bool down) {
    std::set<std::string>& holders = holders_[button];
    const bool wasDown = !holders.empty();
    if (down) {
        holders.insert(source);
    } else {
        holders.erase(source);
    }
    // Reports the first press and the last release alone. If Q and the left shoulder both hold
    // BlueHand, letting go of Q leaves it down until the shoulder is released too.
    if (wasDown != !holders.empty()) controls_.SetButton(button, !holders.empty());
}

void InputMapper::ReleaseEverything() {
    SetMouseLook(false);
    if (mouseDown_) input_.QueuePointer({PointerEvent::Type::Up, 0, mousePointer_});
    mouseDown_ = false;
    for (auto& [button, holders] : holders_) {
        if (!holders.empty()) controls_.SetButton(button, false);
        // With the holders gone, a key release that arrives later finds the button already up and
        // sends nothing.
        holders.clear();
    }
    triggerDown_.clear();
    stickKeys_.clear();
    leftStick_ = rightStick_ = lookThisFrame_ = {};
    // Everything is zero by now, so this sends a centred stick if the last one sent was not, and
    // no look.
    Update(0);
}

Vec2 InputMapper::StickFromKeys() const {
    Vec2 v;
    auto held = [&](const char* a, const char* b) {
        return stickKeys_.contains(a) || stickKeys_.contains(b);
    };
    // Opposite keys cancel out: W and S together give zero, and Update then falls back on the
    // gamepad's stick.
    if (held("W", "Up")) v.y += 1;
    if (held("S", "Down")) v.y -= 1;
    if (held("D", "Right")) v.x += 1;
    if (held("A", "Left")) v.x -= 1;
    return ClampedToOne(v);
}

void InputMapper::Update(float dt) {
    Vec2 stick = StickFromKeys();
    if (stick.Length() == 0) stick = ClampedToOne(DeadZoned(leftStick_, kStickDeadZone));
    // The stick is sent on a change only; HoldStick is not repeated while it rests or is held
    // steady.
    if (stick.x != lastStick_.x || stick.y != lastStick_.y) {
        controls_.HoldStick(stick);
        lastStick_ = stick;
    }
    const Vec2 pad = DeadZoned(rightStick_, kStickDeadZone);
    // Mouse motion is already a distance, while the stick is a speed and needs `dt`: full
    // deflection for 1/60 second adds 900 / 60 = 15 units.
    const Vec2 look{lookThisFrame_.x + pad.x * kPadLookSpeed * dt,
                    lookThisFrame_.y + pad.y * kPadLookSpeed * dt};
    // Cleared each frame, or the same mouse motion would turn the view again in the next one.
    lookThisFrame_ = {};
    if (look.Length() > 0) controls_.Look(look_.Apply(look));
}

}  // namespace engine::render
