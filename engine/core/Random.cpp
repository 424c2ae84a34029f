/*
 * Draws from one 64-bit Mersenne Twister, so the same seed followed by the same calls repeats the
 * same numbers.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

struct Random::Engine {
    std::mt19937_64 generator;
};

Random::Random() : Random(std::random_device{}()) {}

Random::Random(std::uint64_t seed) : engine_(std::make_unique<Engine>(Engine{std::mt19937_64(seed)})) {}

Random::~Random() = default;

void Random::Seed(std::uint64_t seed) {
    engine_->generator.seed(seed);
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_->generator);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_->generator);
}

}  // namespace engine
