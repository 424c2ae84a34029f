// What keeping the game's state in its world costs a reader: a manager's instance and an event
// are found in the running world's state on every use.

#include <benchmark/benchmark.h>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/core/PersistentSingleton.h"
#include "game/ui/ingame/RevivePanel.h"

namespace {

class BenchManager : public PersistentSingleton<BenchManager> {
  public:
    int value = 1;
};

void BM_ReadAManagersInstance(benchmark::State& state) {
    engine::Register<BenchManager>("BenchManager");
    engine::World world;
    world.SetActiveScene(world.CreateScene("Level", 1));
    world.CreateObject("Manager").AddComponent<BenchManager>();
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchManager::Instance->value);
}
BENCHMARK(BM_ReadAManagersInstance);

void BM_ReachAWorldsEvent(benchmark::State& state) {
    engine::World world;
    for (auto _ : state)
        benchmark::DoNotOptimize(RevivePanel::OnRevive(world).ListenerCount());
}
BENCHMARK(BM_ReachAWorldsEvent);

}  // namespace

BENCHMARK_MAIN();
