#pragma once
// How an error quotes a word it was given: in double quotes, and only its start when it is long,
// so a line of junk is named without being echoed whole.

#include <string>
#include <string_view>

namespace engine {

inline std::string QuotedWord(std::string_view word) {
    constexpr std::size_t kShown = 40;
    return "\"" + std::string(word.substr(0, kShown)) + (word.size() > kShown ? "...\"" : "\"");
}

}  // namespace engine
