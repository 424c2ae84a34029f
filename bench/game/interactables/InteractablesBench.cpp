// Costs of the interactables level: a whole frame with the level's objects in it, and the hold
// toggle that every qualifying entry and exit of a holdable's trigger volume runs (a timed
// sequence started, then stopped again).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "../../../tests/game/interactables/RecordingQuest.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/interactables/HoldableObject.h"

namespace {

constexpr float kFrameTime = 0.02f;

void RegisterTypes() {
    game::RegisterGameTypes();
    engine::Register<interactables_test::RecordingQuest>("RecordingQuest");
}

std::unique_ptr<engine::Runtime> BootLevel() {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "game" / "interactables";
    options.seed = 7;
    options.registerTypes = RegisterTypes;
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->Boot();
    runtime->StepFrames(3, kFrameTime);
    return runtime;
}

HoldableObject* FindBox(engine::World& world) {
    for (HoldableObject* holdable : world.FindAll<HoldableObject>())
        if (holdable->Object().Name() == "Box") return holdable;
    return nullptr;
}

void BM_InteractablesLevelFrame(benchmark::State& state) {
    std::unique_ptr<engine::Runtime> runtime = BootLevel();
    for (auto _ : state)
        runtime->Step(kFrameTime);
}
BENCHMARK(BM_InteractablesLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_HoldToggleStartAndAbandon(benchmark::State& state) {
    std::unique_ptr<engine::Runtime> runtime = BootLevel();
    HoldableObject* box = FindBox(runtime->GetWorld());
    if (!box) {
        state.SkipWithError("no holdable box in the level");
        return;
    }
    engine::SequenceScheduler& sequences = runtime->GetWorld().Sequences();
    for (auto _ : state) {
        box->OnInteract();  // starts the hold
        box->OnInteract();  // abandons it
        // The scheduler drops stopped sequences on its next pass; without it they pile up
        // as they never would between frames.
        sequences.Resume();
    }
    benchmark::DoNotOptimize(box->IsHolding());
}
BENCHMARK(BM_HoldToggleStartAndAbandon);

}  // namespace

BENCHMARK_MAIN();
