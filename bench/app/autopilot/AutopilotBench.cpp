// Wall time of the autopilot playing a whole chapter headless at the default frame time, from
// the first scene to the win panel, on a store in memory.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

void BM_AutopilotChapter(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    const int chapter = static_cast<int>(state.range(0));
    long long frames = 0;
    for (auto _ : state) {
        engine::RuntimeOptions options;
        options.contentDir = CLASPRIG_CONTENT_DIR;
        options.seed = 7;
        options.registerTypes = game::RegisterGameTypes;
        engine::Runtime runtime(options);
        // Chapter 2 opens to a player who has cleared chapter 1.
        if (chapter == 2)
            runtime.Prefs().SetString("PlayerData",
                                      R"({"currentChapter":1,"currentQuest":0,"isRatedGame":true,)"
                                      R"("playTimes":1,"chapCleared":[0],"itemCollected":[]})");
        runtime.Boot();
        std::ostringstream report;
        autopilot::AutopilotOptions pilotOptions;
        pilotOptions.chapter = chapter;
        autopilot::Autopilot pilot(runtime, pilotOptions, report);
        while (!pilot.Finished()) {
            pilot.Tick();
            runtime.Step(kFrameTime);
            ++frames;
        }
        if (pilot.ExitCode() != 0) {
            state.SkipWithError(report.str().c_str());
            break;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutopilotChapter)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
