#pragma once

#include <cstdint>

// Which launchable hand; the mace takes the red hand's place once given.
enum class Hand : std::int32_t { Blue = 0, Red = 1, Mace = 2 };
