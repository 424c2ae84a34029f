#pragma once
// The executable's run modes, one function each, all on a booted session: a replay, the
// automation driver, the autopilot, a headless frame count, play in a window and play
// headless in real time. RunChosenMode picks the one the command line asks for.

#include <csignal>
#include <memory>

#include "app/GameSession.h"
#include "app/PlayRecording.h"
#include "engine/render/window/InputMapper.h"
#include "engine/render/window/WindowLoop.h"
#include "engine/runtime/ScreenNotice.h"
#include "game/player/PlayerTouchControls.h"

namespace app {

// Each returns the process's exit code; each ends early, between two frames, once `stop` is
// non-zero (a signal).
int RunReplayMode(GameSession& session, const volatile std::sig_atomic_t& stop);
int RunDriver(GameSession& session, const volatile std::sig_atomic_t& stop);
int RunAutoplay(GameSession& session, const volatile std::sig_atomic_t& stop);
int RunFrames(GameSession& session, const volatile std::sig_atomic_t& stop);
int RunWindow(GameSession& session, const volatile std::sig_atomic_t& stop);
int RunHeadless(GameSession& session, const volatile std::sig_atomic_t& stop);

int RunChosenMode(GameSession& session, const volatile std::sig_atomic_t& stop);

// Play in the session's window, one frame per call to Frame: what RunWindow loops over, and
// what a host that owns the main loop calls once per frame it gives.
class WindowPlay {
  public:
    explicit WindowPlay(GameSession& session);
    ~WindowPlay();

    WindowPlay(const WindowPlay&) = delete;
    WindowPlay& operator=(const WindowPlay&) = delete;

    // False once the window has been closed.
    bool Frame() { return loop_.Frame(); }
    // Frames paced at the game's rate until the window closes or `stop` becomes non-zero.
    void Run(const volatile std::sig_atomic_t& stop) { loop_.Run(stop); }

  private:
    GameSession& session_;
    game::PlayerTouchControls controls_;
    engine::render::InputMapper input_;
    engine::render::WindowLoop loop_;
    // Without a recording of its own, play on screen keeps its last minute for F9, and says
    // on screen where it went.
    std::unique_ptr<ClipRecording> clip_;
    std::unique_ptr<engine::ScreenNotice> clipNotice_;

    void SaveClip();
};

}  // namespace app
