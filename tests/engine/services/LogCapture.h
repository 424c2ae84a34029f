#pragma once
// Collects the log lines a test causes, so it can check that a problem was reported by name.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

class LogCapture {
  public:
    LogCapture() {
        log::SetEchoToStderr(false);
        log::TakeLines();
    }
    ~LogCapture() { log::SetEchoToStderr(true); }

    std::vector<std::string> Errors() {
        Collect();
        std::vector<std::string> errors;
        for (const auto& line : lines_) {
            if (line.level == log::Level::Error) errors.push_back(line.text);
        }
        return errors;
    }

    std::vector<log::Line> Lines() {
        Collect();
        return lines_;
    }

  private:
    void Collect() {
        for (auto& line : log::TakeLines())
            lines_.push_back(std::move(line));
    }
    std::vector<log::Line> lines_;
};

}  // namespace engine::testing
