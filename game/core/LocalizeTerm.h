#pragma once

#include <array>
#include <cstddef>
#include <string>

// Term keys of the localisation table that the code itself shows. The declaration order is
// part of the contract: the menu picks on/off and the win panel its ending line by position.
class LocalizeTerm {
  public:
    static inline const std::string chapter = "chapter";
    static inline const std::string on = "on";
    static inline const std::string off = "off";
    static inline const std::string done = "done";
    static inline const std::string escaped = "you_escaped";
    static inline const std::string escaped2 = "escaped2";
    static inline const std::string bot = "bot";
    static inline const std::string you = "you";
    static inline const std::string you_win = "you_win";
    static inline const std::string you_lose = "you_lose";
    static inline const std::string draw = "draw";
    static inline const std::string win3 = "3win";
    static inline const std::string playing = "playing";

    static constexpr std::size_t kCount = 13;

    // Every term in declaration order.
    static const std::array<const std::string*, kCount>& All() {
        static const std::array<const std::string*, kCount> terms{
            &chapter, &on,      &off,      &done, &escaped, &escaped2, &bot,
            &you,     &you_win, &you_lose, &draw, &win3,    &playing};
        return terms;
    }
    // The term at `position` in declaration order; an empty text outside the list.
    static const std::string& At(std::size_t position) {
        static const std::string none;
        return position < kCount ? *All()[position] : none;
    }
};
