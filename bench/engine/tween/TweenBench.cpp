// Cost of the per-frame tween pass. The budget: 1,000 moving Vec3 tweens in under 0.2 ms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// Endless yoyo tweens, so every iteration advances the same number of live tweens.
void StartMovingTweens(TweenSystem& tweens, std::vector<Vec3>& positions,
                       std::vector<std::uint32_t>* generations) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vec3 from{static_cast<float>(i), 0, 0};
        TweenId id = tweens.To(from, from + Vec3{0, 2, 1}, 0.5f + 0.001f * static_cast<float>(i),
                               [&positions, i](Vec3 v) { positions[i] = v; });
        tweens.SetLoops(id, kLoopForever, LoopType::Yoyo);
        if (generations) {
            // What the scene wrapper does: compare the target's handle generation.
            tweens.SetAlive(id, [generations, i] { return (*generations)[i] == 1; });
        }
    }
}

void BM_AdvanceVec3Tweens(benchmark::State& state) {
    TweenSystem tweens;
    std::vector<Vec3> positions(static_cast<std::size_t>(state.range(0)));
    StartMovingTweens(tweens, positions, nullptr);
    for (auto _ : state) {
        tweens.Advance(kFrame, kFrame);
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceVec3Tweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_AdvanceVec3TweensWithAliveCheck(benchmark::State& state) {
    TweenSystem tweens;
    std::vector<Vec3> positions(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint32_t> generations(positions.size(), 1);
    StartMovingTweens(tweens, positions, &generations);
    for (auto _ : state) {
        tweens.Advance(kFrame, kFrame);
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceVec3TweensWithAliveCheck)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Start 1,000 short tweens and run them to completion in one frame: the churn of a burst of
// effects, including slot reuse.
void BM_StartAndFinishVec3Tweens(benchmark::State& state) {
    TweenSystem tweens;
    std::vector<Vec3> positions(1000);
    int completed = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            TweenId id =
                tweens.To(Vec3{}, Vec3{1, 1, 1}, 0.01f, [&positions, i](Vec3 v) { positions[i] = v; });
            tweens.OnComplete(id, [&completed] { ++completed; });
        }
        tweens.Advance(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StartAndFinishVec3Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
