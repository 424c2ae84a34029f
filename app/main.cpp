// clasprig: the game. See the README for the command line and the automation driver.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <thread>

#include "PlayRecording.h"

#include "app/PrefsLocation.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/drive/Driver.h"
#include "engine/drive/Replayer.h"
#include "engine/render/window/InputMapper.h"
#include "engine/render/window/Presenter.h"
#include "engine/render/window/StoredRenderSettings.h"
#include "engine/render/window/Window.h"
#include "engine/render/window/WindowCommands.h"
#include "engine/render/window/WindowLoop.h"
#include "engine/runtime/ReloadNotice.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneReloader.h"
#include "game/GameDriverCommands.h"
#include "game/GameTypes.h"
#include "game/player/PlayerTouchControls.h"

namespace {

// A signal handler may portably write only a volatile sig_atomic_t or a lock-free atomic. The play
// loops at the end of main watch this flag.
volatile std::sig_atomic_t g_stop = 0;

// A range check alone lets "nan" through: every comparison with it is false.
const CLI::Validator FiniteNumber(
    [](const std::string& text) {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        // The whole text must be used up: "1.5x" stops at the x and is refused. Empty text has to
        // be tested by itself, since its end is also its start.
        bool finite = !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
        // CLI11 takes an empty string as "accepted" and anything else as the error to show.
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
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

// The game's window, or none (logged) when there is no display or it cannot be opened: the
// game then runs headless.
std::unique_ptr<engine::render::Window> OpenWindow(bool headless) {
    if (headless) return nullptr;
    if (!HasDisplay()) {
        engine::log::Info("No display: running headless");
        return nullptr;
    }
    std::string error;
    auto window = engine::render::Window::Open("Clasprig", error);
    if (!window) {
        engine::log::Error("The window cannot be opened ({}): running headless", error);
        return nullptr;
    }
    engine::log::Info("Window: {}", window->ContextDescription());
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Clasprig: a first-person horror adventure"};
    bool headless = false;
    bool drive = false;
    bool mute = false;
    std::string prefs;
    std::string content;
    // This step serves the driver, the autopilot and --frames. Play in real time without a window
    // measures its own frame times.
    float dt = 1.0f / 60.0f;
    // -1 stands for no limit. The range check starts at 0, so a user cannot pass it by hand.
    long long frames = -1;
    std::uint64_t seed = 0;
    cli.add_flag("--headless", headless, "no window, no audio device");
    cli.add_flag("--mute", mute, "a window without sound");
    cli.add_option("--prefs", prefs, "the preference store file")->check(NonEmptyPath);
    cli.add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--dt", dt, "fixed frame time of a headless run, in seconds")
        ->check(FiniteNumber)
        ->check(CLI::Range(0.0001f, 1.0f));
    // The upper bound is that of int because StepFrames takes an int, which keeps the cast further
    // down from losing anything.
    cli.add_option("--frames", frames, "headless: run N frames and exit")
        ->check(CLI::Range(0LL, static_cast<long long>(std::numeric_limits<int>::max())));
    // The option is kept to tell "--seed 0" from no seed at all, as the value is 0 in both cases.
    auto* seedOption = cli.add_option("--seed", seed, "seed of the game's random numbers");
    cli.add_flag("--drive", drive, "run the automation driver on standard input and output");
    std::string recordFile;
    std::string replayFile;
    auto* recordOption =
        cli.add_option("--record", recordFile, "write every input of the run to FILE")->check(NonEmptyPath);
    cli.add_option("--replay", replayFile, "play a recorded run back and check it ends the same")
        ->check(CLI::ExistingFile)
        ->excludes(recordOption);
    bool watch = false;
    cli.add_flag("--watch", watch, "reload the level when its scene or prefab files change on disk");
    int autoplay = 0;
    auto* autoplayOption =
        cli.add_option("--autoplay", autoplay, "the autopilot plays chapter N from the menu to its win panel")
            ->check(CLI::Range(1, 99))
            ->excludes("--drive");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Asking for help also arrives as a kind of ParseError, so it has to be caught first.
        // Otherwise it would be reported as a mistake and exit with 2.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "clasprig: " << e.what() << " (see --help)\n";
        return 2;
    }

    std::optional<engine::Replay> replay;
    // The recording is read before a window opens, so an unreadable one ends the program with 2
    // and nothing flashes up.
    if (!replayFile.empty() && !(replay = app::LoadReplayFile(replayFile))) return 2;

    std::unique_ptr<engine::render::Window> window = OpenWindow(headless);

    engine::RuntimeOptions options;
    options.contentDir =
        content.empty() ? engine::Runtime::DefaultContentDir() : std::filesystem::path(content);
    if (prefs.empty()) {
        app::PrefsLocation location = app::DefaultPrefsLocation(std::getenv);
        if (!location.warning.empty()) engine::log::Error("Preference store: {}", location.warning);
        options.prefsFile = location.file;
    } else {
        options.prefsFile = prefs;
    }
    // This follows the window that was really opened, not the flag: a failed window also makes the
    // run headless.
    options.headless = window == nullptr;
    options.muted = mute;
    if (*seedOption) options.seed = seed;
    // A recorded play needs its seed written down; a replay runs on its own seed and store.
    if (!options.seed) options.seed = std::random_device{}();
    // This comes after the command line has been applied, so a replay's seed and in-memory store
    // win over --seed and --prefs, and the player's own store is left alone.
    if (replay) {
        options.seed = replay->seed;
        options.prefsFile = std::string(engine::PrefStore::kInMemory);
    }
    options.registerTypes = game::RegisterGameTypes;

    engine::Runtime runtime(options);
    // The recorded preferences must be in place before the presenter reads its render settings
    // from them and before the first scene boots.
    if (replay) engine::Replayer::RestoreStore(*replay, runtime.Prefs());
    std::unique_ptr<engine::render::Presenter> screen;
    if (window) {
        screen =
            std::make_unique<engine::render::Presenter>(runtime.GetWorld(), *window, runtime.Assets(),
                                                        engine::render::LoadRenderSettings(runtime.Prefs()));
        // The game picks its frame rate from the display's when it starts.
        runtime.GetWorld().GetTime().displayRefreshRate = window->RefreshRate();
    }
    if (!runtime.Boot()) {
        std::cerr << "clasprig: the first scene could not be loaded from " << options.contentDir << "\n";
        return 1;
    }
    // Both are declared after the runtime and the notice after the reloader, so they are destroyed
    // in reverse: the notice, the reloader, then the runtime they refer to.
    std::unique_ptr<engine::SceneReloader> reloader;
    std::unique_ptr<engine::ReloadNotice> reloadNotice;
    if (watch) {
        reloader = std::make_unique<engine::SceneReloader>(runtime.GetWorld(), runtime.Scenes());
        reloadNotice = std::make_unique<engine::ReloadNotice>(runtime.GetWorld(), *reloader);
    }
    // A replay comes before the other modes, so --drive, --autoplay and --frames have no effect on
    // it.
    if (replay) return app::RunReplay(runtime, *replay, window != nullptr);
    std::unique_ptr<app::FileRecording> recording;
    // The seed has a value by now in every case, given or drawn at random, so it can be read
    // without a test.
    if (!recordFile.empty() && !(recording = app::FileRecording::Start(runtime, *options.seed, recordFile)))
        return 2;

    if (drive) {
        engine::FixedClock clock(dt);
        engine::Driver driver(runtime, clock);
        game::RegisterDriverCommands(driver);
        // Without a window the presenter is null here.
        engine::render::RegisterWindowCommands(driver, screen.get());
        driver.Run(std::cin, std::cout);
        return 0;
    }
    if (*autoplayOption) {
        autopilot::AutopilotOptions autopilotOptions;
        autopilotOptions.chapter = autoplay;
        // This is the value of --seed itself, so it is 0 when the option is absent, even though
        // the game then runs on a random seed.
        autopilotOptions.seed = seed;
        autopilot::Autopilot pilot(runtime, autopilotOptions, std::cout);
        // A negative frame count leaves only the pilot's own end to stop the loop.
        for (long long frame = 0; !pilot.Finished() && (frames < 0 || frame < frames); ++frame) {
            // On screen the run is paced to its frame time, so a person can watch it play.
            const auto frameStart = std::chrono::steady_clock::now();
            // The pilot acts before the step, so its input is there for the frame about to run.
            pilot.Tick();
            runtime.Step(dt);
            if (window) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(dt));
        }
        // A run cut short by --frames returns 0, and only a finished one reports the pilot's
        // result.
        return pilot.Finished() ? pilot.ExitCode() : 0;
    }
    if (frames >= 0) {
        runtime.StepFrames(static_cast<int>(frames), dt);
        return 0;
    }

    // The handlers are set only for open-ended play. The modes above have returned by now and kept
    // the default behaviour, where a signal ends the process.
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    if (window) {
        game::PlayerTouchControls controls(runtime.GetWorld());
        engine::render::InputMapper input(runtime.GetWorld().GetInput(), controls,
                                          engine::render::LookSettings::Load(runtime.Prefs()));
        // The settings panel turns the view through the mapper's own settings.
        runtime.GetWorld().Provide(input.Look());
        engine::render::WindowLoop loop(runtime, *window, input);
        // Without a recording of its own, play on screen keeps its last minute for F9.
        std::unique_ptr<app::ClipRecording> clip;
        if (!recording) {
            clip = std::make_unique<app::ClipRecording>(runtime, *options.seed,
                                                        options.prefsFile.parent_path() / "replays");
            // The handler refers to the local pointer, so the clip must stay alive for as long as
            // the loop can call it. A run with --record has no clip and leaves F9 unbound.
            loop.OnKey(SDLK_F9, [&clip] { clip->SaveClip(); });
        }
        loop.Run(g_stop);
        // The world outlives the input mapper, whose settings it was lent, so they are taken back
        // before the mapper is destroyed at the end of this block.
        runtime.GetWorld().Withdraw<engine::render::LookSettings>();
        return 0;
    }

    // Play headless in real time until stopped.
    engine::RealClock clock;
    while (!g_stop) {
        auto frameStart = std::chrono::steady_clock::now();
        runtime.Step(clock.NextFrameDelta());
        // The rate is read again each frame, so a change made by the game takes effect at once.
        // Zero or a negative rate falls back to 60.
        int rate = runtime.GetWorld().GetTime().targetFrameRate;
        auto budget = std::chrono::duration<double>(1.0 / (rate > 0 ? rate : 60));
        // The wait counts from the start of the frame, so the step's own time is included: at 60 a
        // step of 5 ms leaves about 11.7 ms to sleep. If the step took longer than the budget,
        // there is no wait.
        std::this_thread::sleep_until(frameStart + budget);
    }
    return 0;
}
