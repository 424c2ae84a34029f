/*
 * Steps a booted session until its mode has an end: the replay or the driver's input runs out, the
 * autopilot finishes, the frame count is reached, the window closes or a stop signal comes.
 * RunChosenMode picks the mode from the session and its launch options. The autopilot, the driver
 * and the frame count run on the fixed frame time of --dt, while headless play measures real time.
 * WindowPlay holds what play on screen needs beyond the session.
 */
#include "app/RunModes.h"

#include <chrono>
#include <iostream>
#include <thread>

#include <unistd.h>

#include "app/StoppableInput.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/Clock.h"
#include "engine/drive/Driver.h"
#include "engine/render/window/WindowCommands.h"
#include "game/GameDriverCommands.h"

namespace app {

// The session must hold a replay, which RunChosenMode has checked. Only a replay with a window is
// paced in real time.
int RunReplayMode(GameSession& session, const volatile std::sig_atomic_t& stop) {
    return RunReplay(*session.runtime, *session.replay, session.OnScreen(), stop);
}

int RunDriver(GameSession& session, const volatile std::sig_atomic_t& stop) {
    engine::FixedClock clock(session.launch.dt);
    std::unique_ptr<engine::Driver> driver = game::MakeGameDriver(*session.runtime, clock);
    // The screen is null in a headless run.
    engine::render::RegisterWindowCommands(*driver, session.screen.get());
    driver->StopWhen(stop);
    // The stop flag goes to the input as well as to the driver, so a signal also ends the wait for
    // the next line.
    StoppableInput input(STDIN_FILENO, stop);
    driver->Run(input, std::cout);
    return 0;
}

int RunAutoplay(GameSession& session, const volatile std::sig_atomic_t& stop) {
    const LaunchOptions& launch = session.launch;
    autopilot::AutopilotOptions options;
    options.chapter = launch.autoplay;
    // This is the seed given on the command line, not the session's: without --seed the pilot gets
    // 0 on each run, while the game's own seed is drawn afresh.
    options.seed = launch.seed.value_or(0);
    autopilot::Autopilot pilot(*session.runtime, options, std::cout);
    for (long long frame = 0; !stop && !pilot.Finished() && (launch.frames < 0 || frame < launch.frames);
         ++frame) {
        // On screen the run is paced to its frame time, so a person can watch it play.
        const auto frameStart = std::chrono::steady_clock::now();
        // The pilot acts before the step, so the frame runs with the input it has just given.
        pilot.Tick();
        session.runtime->Step(launch.dt);
        if (session.OnScreen())
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(launch.dt));
    }
    // A run cut short by a signal or by --frames has no verdict from the pilot and returns 0.
    return pilot.Finished() ? pilot.ExitCode() : 0;
}

int RunFrames(GameSession& session, const volatile std::sig_atomic_t& stop) {
    for (long long frame = 0; !stop && frame < session.launch.frames; ++frame)
        session.runtime->Step(session.launch.dt);
    return 0;
}

// The members build on each other: the mapper takes the touch controls and the loop takes the
// mapper, so their order of declaration in the class matters.
WindowPlay::WindowPlay(GameSession& session)
    : session_(session),
      controls_(session.runtime->GetWorld()),
      input_(session.runtime->GetWorld().GetInput(), controls_,
             engine::render::LookSettings::Load(session.runtime->Prefs())),
      loop_(*session.runtime, *session.window, input_) {
    engine::Runtime& runtime = *session.runtime;
    // The settings panel turns the view through the mapper's own settings.
    runtime.GetWorld().Provide(input_.Look());
    if (!session.recording) {
        clip_ = std::make_unique<ClipRecording>(runtime, session.seed,
                                                runtime.Options().prefsFile.parent_path() / "replays");
        clipNotice_ = std::make_unique<engine::ScreenNotice>(runtime.GetWorld());
        runtime.GetWorld().AddSystem(*clipNotice_);
        // The callback keeps this object's address, one reason why a WindowPlay must not be
        // copied.
        loop_.OnKey(SDLK_F9, [this] { SaveClip(); });
    }
}

// Bound to F9 only when the clip and its notice were made, so neither is null here.
void WindowPlay::SaveClip() {
    const engine::LocalizationTable& terms = session_.runtime->Localization();
    const std::optional<std::filesystem::path> file = clip_->SaveClip();
    clipNotice_->Show(file ? terms.Translate("clip_saved") + " " + file->string()
                           : terms.Translate("clip_failed"));
}

// The world outlives this object. The notice and the look settings are taken out of it here,
// before the members that own them are destroyed.
WindowPlay::~WindowPlay() {
    if (clipNotice_) session_.runtime->GetWorld().RemoveSystem(*clipNotice_);
    session_.runtime->GetWorld().Withdraw<engine::render::LookSettings>();
}

int RunWindow(GameSession& session, const volatile std::sig_atomic_t& stop) {
    WindowPlay play(session);
    play.Run(stop);
    return 0;
}

int RunHeadless(GameSession& session, const volatile std::sig_atomic_t& stop) {
    engine::Runtime& runtime = *session.runtime;
    engine::RealClock clock;
    while (!stop) {
        auto frameStart = std::chrono::steady_clock::now();
        runtime.Step(clock.NextFrameDelta());
        int rate = runtime.GetWorld().GetTime().targetFrameRate;
        // A rate of zero or less falls back to 60 frames a second, about 16.7 ms. The budget
        // counts from the frame's start, so a step of 5 ms leaves about 11.7 ms of sleep.
        auto budget = std::chrono::duration<double>(1.0 / (rate > 0 ? rate : 60));
        std::this_thread::sleep_until(frameStart + budget);
    }
    return 0;
}

// The order of the tests is the precedence: a replay wins over every other mode, and --frames
// applies with or without a window. The test for frames includes 0, which ends at once without a
// step.
int RunChosenMode(GameSession& session, const volatile std::sig_atomic_t& stop) {
    const LaunchOptions& launch = session.launch;
    if (session.replay) return RunReplayMode(session, stop);
    if (launch.drive) return RunDriver(session, stop);
    if (launch.autoplay > 0) return RunAutoplay(session, stop);
    if (launch.frames >= 0) return RunFrames(session, stop);
    return session.OnScreen() ? RunWindow(session, stop) : RunHeadless(session, stop);
}

}  // namespace app
