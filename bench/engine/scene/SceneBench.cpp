// What `--watch` costs a frame in which it looks at the files of a level: one look at a scene
// file and the prefabs it was built from (twice a second).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <fstream>

#include "engine/scene/FileWatcher.h"

namespace {

namespace fs = std::filesystem;

void BM_FileWatcherLook(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("clasprig-watch-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<fs::path> files;
    for (int i = 0; i < state.range(0); ++i) {
        files.push_back(folder / ("File " + std::to_string(i) + ".json"));
        std::ofstream(files.back()) << "{}";
    }
    engine::FileWatcher watcher;
    for (auto _ : state) {
        watcher.Watch(files);
        benchmark::DoNotOptimize(watcher.TakeChanged());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    fs::remove_all(folder);
}
BENCHMARK(BM_FileWatcherLook)->Arg(1)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
