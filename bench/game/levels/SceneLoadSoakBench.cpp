// Scene after scene loaded into one run, as a long session or the driver does it: the resident
// memory and the heap in use after a warm-up of 1,000 loads, then 10,000 loads measured, each
// a single load of the scene and the frame it takes effect in. The counters give the growth per
// load; a run that keeps only what is loaded grows by nothing.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpLoads = 1000;
constexpr int kMeasuredLoads = 10000;

double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double HeapInUseBytes() {
    return static_cast<double>(mallinfo2().uordblks);
}

// Args: the build index of the scene loaded again and again (1 the menu, 2 the Sandbox).
void BM_SceneLoadSoak(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = CLASPRIG_CONTENT_DIR;
    options.seed = 3;
    options.registerTypes = game::RegisterGameTypes;
    engine::Runtime runtime(options);
    runtime.Boot();
    const int scene = static_cast<int>(state.range(0));
    auto loadOnce = [&] {
        runtime.Scenes().LoadScene(scene);
        runtime.Step(kFrameTime);
        engine::log::TakeLines();
    };
    for (int i = 0; i < kWarmUpLoads; ++i)
        loadOnce();
    const double residentBefore = ResidentBytes();
    const double heapBefore = HeapInUseBytes();
    for (auto _ : state)
        loadOnce();
    const double loads = static_cast<double>(state.iterations());
    state.counters["residentGrowthBytesPerLoad"] = (ResidentBytes() - residentBefore) / loads;
    state.counters["heapGrowthBytesPerLoad"] = (HeapInUseBytes() - heapBefore) / loads;
    state.counters["residentMB"] = ResidentBytes() / (1024.0 * 1024.0);
    state.SetLabel(runtime.GetWorld().ActiveScene()->Name());
}
BENCHMARK(BM_SceneLoadSoak)
    ->ArgName("scene")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(kMeasuredLoads)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
