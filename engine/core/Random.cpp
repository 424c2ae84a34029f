#include "engine/core/Random.h"

#include <limits>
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

// The standard distributions are each C++ library's own: the desktop build and the browser
// build would draw different numbers from one seed, and a recording made on one would not
// replay on the other. The generator is the same everywhere, so these are written out.

float Random::Value() {
    // The top 24 bits, spaced as evenly as a float's 24-bit mantissa allows.
    return static_cast<float>(engine_->generator() >> 40) * 0x1p-24f;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Draws past the last whole multiple of the span are drawn again, so every value is as likely.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = engine_->generator();
    while (draw >= limit)
        draw = engine_->generator();
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
