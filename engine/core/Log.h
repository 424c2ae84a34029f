#pragma once
// Log lines of the engine and the game. Every line goes to standard error and into an
// in-memory buffer that tests and the automation driver read back.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Error };

struct Line {
    Level level;
    std::string text;
};

void Write(Level level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Lines written since the last call, oldest first; the buffer is emptied.
std::vector<Line> TakeLines();

// Whether lines also go to standard error (on by default; quiet tests turn it off).
void SetEchoToStderr(bool echo);

}  // namespace engine::log
