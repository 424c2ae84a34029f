#pragma once

#include <cstdint>

// Strength of a haptic pulse.
enum class VibrationType : std::int32_t { light = 0, medium = 1, heavy = 2 };
