#pragma once
// Floats as text that reads back as exactly the same float, in every build: recordings made on
// the desktop replay in the browser, whose C++ library has no float to_chars or from_chars.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as exactly `value`.
std::string ShortestText(float value);

// A finite float written in decimal (an optional '-', digits, '.', exponent) and nothing else.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
