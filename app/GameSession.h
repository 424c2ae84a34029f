#pragma once
// Everything one run of the executable owns, made from its command line: the window (when
// there is one), the runtime and its world, the screen, the level watcher and the recording.
// It lives on the heap so that a host which owns the main loop (a browser page) keeps it
// between the frames it asks for.

#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/PlayRecording.h"
#include "engine/drive/ReplayFile.h"
#include "engine/render/window/Presenter.h"
#include "engine/render/window/Window.h"
#include "engine/runtime/ReloadNotice.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneReloader.h"

namespace app {

struct GameSession {
    LaunchOptions launch;
    std::optional<engine::Replay> replay;
    std::unique_ptr<engine::render::Window> window;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::render::Presenter> screen;
    std::unique_ptr<engine::SceneReloader> reloader;
    std::unique_ptr<engine::ReloadNotice> reloadNotice;
    std::unique_ptr<FileRecording> recording;
    std::uint64_t seed = 0;  // the run's seed, given or drawn

    bool OnScreen() const { return window != nullptr; }
};

// The session booted into its first scene, or the exit code after a line on standard error
// (2 for an unusable replay or recording file, 1 when the first scene cannot be loaded).
struct StartedSession {
    std::unique_ptr<GameSession> session;
    int exitCode = 0;
};
StartedSession StartSession(LaunchOptions launch);

}  // namespace app
