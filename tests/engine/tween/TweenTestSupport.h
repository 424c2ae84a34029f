#pragma once
// Records what tween callbacks did, in order, so tests can check values and the order of
// setter and completion calls.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::tween_test {

struct Recorder {
    std::vector<float> values;
    std::vector<std::string> events;
    int completions = 0;
    int starts = 0;

    std::function<void(float)> Setter() {
        return [this](float v) {
            values.push_back(v);
            events.push_back(fmt::format("set {:.4g}", v));
        };
    }
    std::function<void()> Completion() {
        return [this] {
            ++completions;
            events.push_back("complete");
        };
    }
    std::function<void()> Start() {
        return [this] {
            ++starts;
            events.push_back("start");
        };
    }
};

}  // namespace engine::tween_test
