#include "engine/audio/Haptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

Haptics::Rumble Haptics::RumbleFor(Strength strength) {
    // Light is a tick you feel more than hear, heavy a thump; the high-frequency motor carries the
    // sharpness and the low one the weight.
    switch (strength) {
        case Strength::Medium:
            return {0x5000, 0x9000, 70};
        case Strength::Heavy:
            return {0xC000, 0xFFFF, 120};
        case Strength::Light:
        default:
            return {0x1800, 0x5000, 40};
    }
}

Haptics::Haptics(bool headless) {
    if (headless) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::Info("Haptics: no controller support ({}); pulses do nothing", SDL_GetError());
        return;
    }
    available_ = true;
}

Haptics::~Haptics() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Haptics::Pulse(Strength strength) {
    SDL_GameController* controller = Controller();
    if (controller == nullptr) return;
    Rumble rumble = RumbleFor(strength);
    // A controller that stops taking rumble mid-game just stays still.
    SDL_GameControllerRumble(controller, rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds);
}

bool Haptics::HasRumble() {
    return Controller() != nullptr;
}

SDL_GameController* Haptics::Controller() {
    if (!available_) return nullptr;
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_)) return controller_;
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    // Pulses are rare, so looking for a newly plugged controller on each one costs nothing that
    // matters, and works even when nobody pumps events (headless tools).
    SDL_JoystickUpdate();
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(index);
        if (candidate == nullptr) continue;
        if (SDL_GameControllerHasRumble(candidate)) {
            controller_ = candidate;
            return controller_;
        }
        SDL_GameControllerClose(candidate);
    }
    return nullptr;
}

}  // namespace engine
