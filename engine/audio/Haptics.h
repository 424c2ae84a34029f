#pragma once
// Short vibration pulses for game events. Phones buzz; here the pulse goes to the rumble motors
// of a game controller when one is attached. Without one (or headless) a pulse does nothing,
// which is not an error: many players have no controller.

#include <cstdint>

struct _SDL_GameController;

namespace engine {

class Haptics {
  public:
    enum class Strength { Light, Medium, Heavy };

    // Motor speeds (0 to 65535) and duration of one pulse.
    struct Rumble {
        std::uint16_t lowFrequency = 0;
        std::uint16_t highFrequency = 0;
        std::uint32_t milliseconds = 0;
    };
    static Rumble RumbleFor(Strength strength);

    explicit Haptics(bool headless);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void Pulse(Strength strength);
    // Whether a controller that can rumble is attached now.
    bool HasRumble();

  private:
    // The controller pulses go to, found again when it was unplugged.
    _SDL_GameController* Controller();

    bool available_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
