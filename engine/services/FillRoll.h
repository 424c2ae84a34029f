#pragma once
// Decides whether a load request gets an advert. Each format rolls from its own stream seeded
// from the configured seed, so the same requests give the same fills on every machine and a
// banner retry loop never shifts the interstitial's luck.

#include <cstdint>

namespace engine {

class FillRoll {
  public:
    FillRoll() = default;
    FillRoll(std::uint64_t seed, std::uint64_t stream) : state_(seed ^ (stream * 0x9E3779B97F4A7C15ull)) {}

    // True with the given chance; 1 always fills and 0 never does. Every call spends one roll,
    // even at 1 or 0, so switching fill off and on again does not shift the later rolls.
    bool Fills(float fillRate) {
        double roll = NextUnit();
        if (fillRate >= 1.0f) return true;
        if (fillRate <= 0.0f) return false;
        return roll < fillRate;
    }

    // Uniform in [0, 1) with 53 bits, from splitmix64: tiny, fast and the same everywhere,
    // unlike the standard distributions.
    double NextUnit() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

  private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
