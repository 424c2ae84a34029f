/*
 * Drives the game from the window: each pass empties SDL's event queue, settles whether the game
 * is in the background, and then either idles or steps the runtime once. Events only update flags
 * and input, and the background state is worked out after the last of them, so a frame sees one
 * settled state. While paused no game step runs, and the clock's reading is thrown away on return.
 * The loop ends on a quit event or when the stop flag is set.
 */
#include "engine/render/window/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/window/InputMapper.h"
#include "engine/render/window/Window.h"
#include "engine/runtime/Runtime.h"

namespace engine::render {
namespace {

constexpr int kBackgroundPollMs = 100;

}  // namespace

WindowLoop::WindowLoop(Runtime& runtime, Window& window, InputMapper& input)
    : runtime_(runtime), window_(window), input_(input) {
    // The result is dropped on purpose; the call makes the first frame's time count from here.
    clock_.NextFrameDelta();
}

void WindowLoop::Run(const volatile std::sig_atomic_t& stop) {
    while (!stop) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (!Frame()) return;
        if (paused_) {
            // Passing null leaves the event in the queue for the next pump. An event ends the wait
            // early, and the timeout bounds how long a set stop flag goes unnoticed.
            SDL_WaitEventTimeout(nullptr, kBackgroundPollMs);
            continue;
        }
        // Vsync usually paces the frame already; this keeps the rate when it does not.
        const int rate = std::max(runtime_.GetWorld().GetTime().targetFrameRate, 1);
        // Measured from the frame's start, so work counts: at 60 frames a second, 10 ms of work
        // leaves about 6.7 ms of sleep, and a late frame does not sleep.
        std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / rate));
    }
}

bool WindowLoop::Frame() {
    if (!PumpEvents()) return false;
    if (paused_) {
        resuming_ = true;
        return true;
    }
    // The time spent in the background is not game time.
    if (resuming_) clock_.NextFrameDelta();
    resuming_ = false;
    RunFrame(clock_.NextFrameDelta());
    return true;
}

void WindowLoop::RunFrame(float dt) {
    Time& time = runtime_.GetWorld().GetTime();
    time.displayRefreshRate = window_.RefreshRate();
    // Fills in a rate only when none is set: a 144 Hz display gives 144, a 30 Hz one gives 60.
    // Once set it is positive, so a later change of display does not alter it.
    if (time.targetFrameRate <= 0) time.targetFrameRate = std::max(60, time.displayRefreshRate);
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.Handle(), &width, &height);
    input_.SetWindowSize(width, height);
    // Must come after the events and before the step, so that the step sees this frame's stick and
    // look.
    input_.Update(dt);
    runtime_.Step(dt);
}

bool WindowLoop::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // Leaves the rest of the queue unread and ends the loop without another step.
                return false;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) window_.ToggleFullscreen();
                // Auto-repeat is ignored here, so holding the key runs its action once. The key
                // still goes on to the game's input afterwards.
                if (auto action = keyActions_.find(event.key.keysym.sym);
                    action != keyActions_.end() && !event.key.repeat)
                    action->second();
                input_.Handle(event);
                break;
            default:
                input_.Handle(event);
                break;
        }
    }
    // Done once the queue is empty, so focus lost and regained within one batch does not pause the
    // game.
    UpdateBackground();
    return true;
}

void WindowLoop::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost_ = false;
            break;
        // A browser tab that is hidden is a window out of sight too.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Kept apart from focus, so gaining focus alone does not clear it.
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        default:
            break;
    }
}

void WindowLoop::UpdateBackground() {
    // Acts only on a change, so the audio call, the release and the log line happen once per
    // switch.
    if (InBackground() == paused_) return;
    paused_ = InBackground();
    runtime_.Audio().SetPaused(paused_);
    // A key held when focus went would otherwise stay down for good.
    if (paused_) input_.ReleaseEverything();
    log::Info("Window: {}", paused_ ? "in the background, game paused" : "back in front, game running");
}

}  // namespace engine::render
