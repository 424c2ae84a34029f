#pragma once
// What the command line asks for (see the README): the run mode and its settings.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct LaunchOptions {
    bool headless = false;
    bool drive = false;
    bool mute = false;
    bool watch = false;
    std::string prefs;    // empty: the default store
    std::string content;  // empty: the installed content
    float dt = 1.0f / 60.0f;
    long long frames = -1;  // -1: no frame count given
    std::optional<std::uint64_t> seed;
    std::string recordFile;
    std::string replayFile;
    int autoplay = 0;  // 0: no autoplay
};

// The options, or the exit code after --help (0) or a one-line error on standard error (2).
struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};
ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace app
