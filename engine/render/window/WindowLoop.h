#pragma once
// Real-time play in a window: each frame reads the OS events (window, keys, mouse, touch,
// gamepads) and runs one frame of the world with the real time since the last one (the world's
// physics accumulator turns that into fixed steps; the screen draws and presents the frame).
// Run paces the frames itself at the game's target rate; a host that owns the main loop (a
// browser page) calls Frame once per frame it is given instead. F11 toggles
// fullscreen. While the window has lost focus or is minimised or hidden (a browser tab out of
// sight) the game is in the background,
// as a phone app is: no frames run, so the game clock stands still, and the sound is paused.
// Closing the window ends the loop.

#include <csignal>
#include <functional>
#include <map>

#include "engine/core/Clock.h"

union SDL_Event;

namespace engine {
class Runtime;
}

namespace engine::render {

class InputMapper;
class Window;

class WindowLoop {
  public:
    WindowLoop(Runtime& runtime, Window& window, InputMapper& input);

    // Until the window closes or `stop` becomes non-zero (a signal).
    void Run(const volatile std::sig_atomic_t& stop);
    // One frame, or none while the game is in the background. False once the window has been
    // closed.
    bool Frame();

    bool InBackground() const { return focusLost_ || minimised_; }

    // A key the application itself answers (`key` is an SDL key code), besides passing it on to
    // the game.
    void OnKey(int key, std::function<void()> action) { keyActions_[key] = std::move(action); }

  private:
    // False once the window has been closed.
    bool PumpEvents();
    void HandleWindowEvent(const SDL_Event& event);
    void UpdateBackground();
    void RunFrame(float dt);

    Runtime& runtime_;
    Window& window_;
    InputMapper& input_;
    bool focusLost_ = false;
    bool minimised_ = false;
    bool paused_ = false;
    RealClock clock_;
    bool resuming_ = false;  // the first frame back from the background
    std::map<int, std::function<void()>> keyActions_;
};

}  // namespace engine::render
