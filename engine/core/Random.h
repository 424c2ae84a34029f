#pragma once
// The one random-number source of the game, owned by the world; a run given a seed draws the
// same numbers every time.

#include <cstdint>
#include <memory>

namespace engine {

class Random {
  public:
    // Seeded from the platform's entropy source.
    Random();
    explicit Random(std::uint64_t seed);
    ~Random();
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    void Seed(std::uint64_t seed);
    // A float in [0, 1].
    float Value();
    // A float in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);

  private:
    struct Engine;  // the generator, kept out of this header
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
