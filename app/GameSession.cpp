/*
 * Builds one run from its options, in an order where each step uses what the earlier ones left in
 * the GameSession: replay, window, seed, runtime, screen, first scene, then the level watcher and
 * the recording. The helpers read and fill that shared session instead of passing results around.
 * A step that fails for good returns no session and an exit code, and whatever was built so far is
 * destroyed on the way out. A window that cannot be opened is not such a failure.
 */
#include "app/GameSession.h"

#include <cstdlib>
#include <iostream>
#include <random>

#include "app/PrefsLocation.h"
#include "engine/core/Log.h"
#include "engine/drive/Replayer.h"
#include "engine/render/window/StoredRenderSettings.h"
#include "game/GameTypes.h"

namespace app {
namespace {

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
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

// A warning does not stop the run: it is logged, and the location's file is used all the same,
// even when that is the in-memory name.
std::filesystem::path ChosenPrefsFile(const LaunchOptions& launch) {
    if (!launch.prefs.empty()) return launch.prefs;
    PrefsLocation location = DefaultPrefsLocation(std::getenv);
    if (!location.warning.empty()) engine::log::Error("Preference store: {}", location.warning);
    return location.file;
}

// Reads the session's window, replay and seed, so all three must be settled before this is called.
engine::RuntimeOptions RuntimeOptionsFor(const GameSession& session) {
    const LaunchOptions& launch = session.launch;
    engine::RuntimeOptions options;
    options.contentDir =
        launch.content.empty() ? engine::Runtime::DefaultContentDir() : std::filesystem::path(launch.content);
    options.prefsFile = ChosenPrefsFile(launch);
    // Follows the window that was really opened, not the --headless flag, so a run whose window
    // failed to open gets a headless runtime too.
    options.headless = !session.OnScreen();
    options.muted = launch.mute;
    options.seed = session.seed;
    // A replay runs on its own store, restored from the recording.
    if (session.replay) options.prefsFile = std::string(engine::PrefStore::kInMemory);
    options.registerTypes = game::RegisterGameTypes;
    return options;
}

// Needs both the window and the runtime, and must run before Boot so that the first scene already
// finds the display's refresh rate.
void ShowOnScreen(GameSession& session) {
    engine::Runtime& runtime = *session.runtime;
    session.screen =
        std::make_unique<engine::render::Presenter>(runtime.GetWorld(), *session.window, runtime.Assets(),
                                                    engine::render::LoadRenderSettings(runtime.Prefs()));
    // The game picks its frame rate from the display's when it starts.
    runtime.GetWorld().GetTime().displayRefreshRate = session.window->RefreshRate();
}

// The notice refers to the reloader, so the reloader is made first. GameSession declares them in
// the same order, which destroys the notice before the reloader, and both before the runtime whose
// world they use.
void WatchLevelFiles(GameSession& session) {
    engine::Runtime& runtime = *session.runtime;
    session.reloader = std::make_unique<engine::SceneReloader>(runtime.GetWorld(), runtime.Scenes());
    session.reloadNotice = std::make_unique<engine::ReloadNotice>(runtime.GetWorld(), *session.reloader);
}

}  // namespace

StartedSession StartSession(LaunchOptions launch) {
    auto session = std::make_unique<GameSession>();
    session->launch = std::move(launch);
    // The launch parameter has been moved from by now; the session's copy is the one to read.
    const LaunchOptions& options = session->launch;
    // Loaded before the window opens, so an unusable replay file ends the run without a window
    // appearing.
    if (!options.replayFile.empty() && !(session->replay = LoadReplayFile(options.replayFile)))
        return {nullptr, 2};
    session->window = OpenWindow(options.headless);
    // A recorded play needs its seed written down; a replay runs on its own seed.
    session->seed = session->replay ? session->replay->seed : options.seed.value_or(std::random_device{}());

    engine::RuntimeOptions runtimeOptions = RuntimeOptionsFor(*session);
    session->runtime = std::make_unique<engine::Runtime>(runtimeOptions);
    engine::Runtime& runtime = *session->runtime;
    // The recorded store goes in before ShowOnScreen reads the render settings from it and before
    // Boot loads the first scene; later, both would start from an unrestored store.
    if (session->replay) engine::Replayer::RestoreStore(*session->replay, runtime.Prefs());
    if (session->window) ShowOnScreen(*session);
    if (!runtime.Boot()) {
        std::cerr << "clasprig: the first scene could not be loaded from " << runtimeOptions.contentDir
                  << "\n";
        return {nullptr, 1};
    }
    if (options.watch) WatchLevelFiles(*session);
    // A replay is not recorded again, and the file is opened only after a successful boot, so a
    // failed boot leaves an existing recording untouched.
    if (!session->replay && !options.recordFile.empty() &&
        !(session->recording = FileRecording::Start(runtime, session->seed, options.recordFile)))
        return {nullptr, 2};
    return {std::move(session), 0};
}

}  // namespace app
