// A crowd of animators, each posing a body child from the monster's looping walk clip: the cost
// of one frame of clip playback, world step included.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AssetDb.h"

namespace {

const std::filesystem::path kContent = CLASPRIG_CONTENT_DIR;

void BM_AnimatorsPlayingAClip(benchmark::State& state) {
    engine::RegisterEngineTypes();
    engine::World world;
    world.CreateScene("Bench", 0);
    engine::AssetDb assets{kContent};
    engine::Asset<engine::AnimationClip> walk = assets.Get<engine::AnimationClip>("clips/Grimble Walk");
    if (!walk) {
        state.SkipWithError("clips/Grimble Walk does not load");
        return;
    }
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& monster = world.CreateObject("Monster " + std::to_string(i));
        world.CreateObject("Body", &monster);
        auto* animator = monster.AddComponent<engine::Animator>();
        animator->states = {"Idle", "Run"};
        animator->clips = {{"Run", walk}};
        animator->Play("Run");
    }
    for (auto _ : state)
        world.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorsPlayingAClip)->Arg(0)->Arg(100);

}  // namespace
BENCHMARK_MAIN();
