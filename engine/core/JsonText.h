#pragma once
// The two rules every outside JSON text goes through: nesting is bounded before anything walks
// the value, and a value is quoted in messages by its start only.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

// Deeper than any file the game ships (a scene object costs two or three levels), shallow
// enough that code walking a value recursively never runs out of stack.
inline constexpr int kMaxJsonNesting = 200;

class JsonTextError : public std::runtime_error {
  public:
    explicit JsonTextError(const std::string& what) : std::runtime_error(what) {}
};

// Parses one JSON text. Throws JsonTextError naming the fault: text that is not JSON, or
// arrays and objects nested deeper than kMaxJsonNesting.
Json ParseJsonText(std::string_view text);

// Throws JsonTextError when `text` nests arrays and objects deeper than kMaxJsonNesting.
// Brackets inside strings do not count.
void CheckJsonNesting(std::string_view text);

// The start of `value` written as JSON, at most about `limit` characters, with "..." when cut.
// Never writes more of the value than it shows, whatever its size or depth.
std::string QuoteJson(const Json& value, std::size_t limit = 60);

// Length of the UTF-8 sequence starting at `text[at]`, or 0 when it is not a valid one
// (stray continuation bytes, overlong forms, surrogates and code points past U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// `text` with every byte that is not part of valid UTF-8 replaced by U+FFFD, so it can be
// written into a JSON answer or a log line.
std::string ValidUtf8(std::string_view text);

}  // namespace engine
