#pragma once

#include <cstdint>

// Which hand a hand socket accepts.
enum class HandConnectorType : std::int32_t { blue = 0, red = 1 };
