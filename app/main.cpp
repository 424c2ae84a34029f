// clasprig: the game. See the README for the command line and the automation driver.
#include <CLI/CLI.hpp>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/drive/Driver.h"
#include "engine/runtime/Runtime.h"
#include "game/GameDriverCommands.h"
#include "game/GameTypes.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

std::filesystem::path DefaultPrefsFile() {
    if (const char* env = std::getenv("CLASPRIG_PREFS"); env && *env) return env;
    std::filesystem::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        data = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        data = std::filesystem::path(home) / ".local/share";
    } else {
        data = std::filesystem::temp_directory_path();
    }
    return data / "clasprig/prefs.sqlite3";
}

// A range check alone lets "nan" through: every comparison with it is false.
const CLI::Validator FiniteNumber(
    [](const std::string& text) {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        bool finite = !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
        return finite ? std::string() : "Value " + text + " is not a finite number";
    },
    "FINITE");

// An empty path would otherwise quietly mean "the default store".
const CLI::Validator NonEmptyPath(
    [](const std::string& text) { return text.empty() ? std::string("The path is empty") : std::string(); },
    "PATH");

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Clasprig: a first-person horror adventure"};
    bool headless = false;
    bool drive = false;
    std::string prefs;
    std::string content;
    float dt = 1.0f / 60.0f;
    long long frames = -1;
    std::uint64_t seed = 0;
    cli.add_flag("--headless", headless, "no window, no audio device");
    cli.add_option("--prefs", prefs, "the preference store file")->check(NonEmptyPath);
    cli.add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--dt", dt, "fixed frame time of a headless run, in seconds")
        ->check(FiniteNumber)
        ->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--frames", frames, "headless: run N frames and exit")
        ->check(CLI::Range(0LL, static_cast<long long>(std::numeric_limits<int>::max())));
    auto* seedOption = cli.add_option("--seed", seed, "seed of the game's random numbers");
    cli.add_flag("--drive", drive, "run the automation driver on standard input and output");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "clasprig: " << e.what() << " (see --help)\n";
        return 2;
    }

    if (!headless && !HasDisplay()) headless = true;
    if (!headless) {
        engine::log::Info("No renderer in this build yet: running headless");
        headless = true;
    }

    engine::RuntimeOptions options;
    options.contentDir =
        content.empty() ? engine::Runtime::DefaultContentDir() : std::filesystem::path(content);
    options.prefsFile = prefs.empty() ? DefaultPrefsFile() : std::filesystem::path(prefs);
    options.headless = headless;
    if (*seedOption) options.seed = seed;
    options.registerTypes = game::RegisterGameTypes;

    engine::Runtime runtime(options);
    if (!runtime.Boot()) {
        std::cerr << "clasprig: the first scene could not be loaded from " << options.contentDir << "\n";
        return 1;
    }

    if (drive) {
        engine::FixedClock clock(dt);
        engine::Driver driver(runtime, clock);
        game::RegisterDriverCommands(driver);
        driver.Run(std::cin, std::cout);
        return 0;
    }
    if (frames >= 0) {
        runtime.StepFrames(static_cast<int>(frames), dt);
        return 0;
    }

    // Play headless in real time until stopped.
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    engine::RealClock clock;
    while (!g_stop) {
        auto frameStart = std::chrono::steady_clock::now();
        runtime.Step(clock.NextFrameDelta());
        int rate = runtime.GetWorld().GetTime().targetFrameRate;
        auto budget = std::chrono::duration<double>(1.0 / (rate > 0 ? rate : 60));
        std::this_thread::sleep_until(frameStart + budget);
    }
    return 0;
}
