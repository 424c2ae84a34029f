// What recording a play costs and how fast a recorded chapter replays. Chapter 1 is played by
// the autopilot once with the recorder on; then
//  - RecordFrame: the recorder's work for one frame of play (the frame's bookkeeping and, once
//    a second of play, the state check with its changed parts), on the chapter's world;
//  - ReplayChapter: the whole recording replayed headless from boot, reported as how many
//    times faster than the play it is ("x_real_time").

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/drive/ReplayRecorder.h"
#include "engine/drive/Replayer.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr std::uint64_t kSeed = 7;

std::unique_ptr<engine::Runtime> Booted(std::uint64_t seed) {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = CLASPRIG_CONTENT_DIR;
    options.seed = seed;
    options.registerTypes = game::RegisterGameTypes;
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->Boot();
    return runtime;
}

// Keeps every line in memory, as the file would hold them.
class TextLines final : public engine::ReplayLines {
  public:
    void Header(std::string line) override { text_ << line << '\n'; }
    void Body(std::string line, long long, double) override { text_ << line << '\n'; }
    std::string Text() const { return text_.str(); }

  private:
    std::ostringstream text_;
};

// Chapter 1 played to its win panel with the recorder on; the runtime is left in the chapter.
struct RecordedChapter {
    std::unique_ptr<engine::Runtime> runtime = Booted(kSeed);
    engine::Replay replay;

    RecordedChapter() {
        TextLines lines;
        {
            engine::ReplayRecorder recorder(*runtime, kSeed, lines);
            std::ostringstream report;
            autopilot::Autopilot pilot(*runtime, autopilot::AutopilotOptions{}, report);
            while (!pilot.Finished()) {
                pilot.Tick();
                runtime->Step(kFrameTime);
            }
        }
        std::istringstream in(lines.Text());
        std::string error;
        replay = *engine::ParseReplay(in, error);
    }
};

void RecordFrame(benchmark::State& state) {
    RecordedChapter chapter;
    engine::Runtime& runtime = *chapter.runtime;
    TextLines lines;
    engine::ReplayRecorder recorder(runtime, kSeed, lines);
    for (auto _ : state) {
        recorder.OnFrameBegin(kFrameTime);
        recorder.OnFrameEnd();
    }
    recorder.Finish();
}
BENCHMARK(RecordFrame);

void ReplayChapter(benchmark::State& state) {
    const RecordedChapter chapter;
    const engine::Replay& replay = chapter.replay;
    double playSeconds = 0;
    for (const engine::ReplayFrame& frame : replay.frames)
        playSeconds += frame.deltaTime;
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto runtime = Booted(replay.seed);
        engine::Replayer::RestoreStore(replay, runtime->Prefs());
        engine::ReplayOutcome outcome = engine::Replayer(*runtime, replay).Run();
        if (!outcome.same) state.SkipWithError(outcome.report.c_str());
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frames"] = static_cast<double>(replay.frames.size());
    state.counters["play_s"] = playSeconds;
    state.counters["x_real_time"] = playSeconds * static_cast<double>(state.iterations()) / wallSeconds;
}
BENCHMARK(ReplayChapter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
