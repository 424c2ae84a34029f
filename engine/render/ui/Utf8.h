#pragma once
// Code points of UTF-8 text. A byte that does not start or continue a valid sequence, an
// overlong form or a surrogate reads as U+FFFD, so damaged text still shows where it went wrong.

#include <string>
#include <string_view>

namespace engine::render {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::render
