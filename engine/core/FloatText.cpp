#include "engine/core/FloatText.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdlib>

namespace engine {

std::string ShortestText(float value) {
    return fmt::format("{}", value);
}

std::optional<float> ParseFloat(std::string_view text) {
    // strtof alone would also take leading blanks, a '+', hex digits, "inf" and "nan".
    constexpr std::string_view kDecimal = "0123456789.eE+-";
    if (text.empty() || text.find_first_not_of(kDecimal) != std::string_view::npos || text[0] == '+')
        return std::nullopt;
    const std::string word(text);
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace engine
