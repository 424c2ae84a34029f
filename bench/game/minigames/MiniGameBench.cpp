// Cost of the mini-games' rules: a rock-paper-scissors turn's draw and the wheel's sector
// lookup, both run once per play.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/minigames/RockPaperScissors.h"
#include "game/minigames/WheelComputer.h"

namespace {

void BM_RockPaperScissorsFight(benchmark::State& state) {
    engine::World world;
    world.GetRandom().Seed(3);
    RockPaperScissors::SetRate(world, 5, 5, 5);
    int gesture = RockPaperScissors::kRock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RockPaperScissors::Fight(world, gesture));
        gesture = gesture % 3 + 1;
    }
}
BENCHMARK(BM_RockPaperScissorsFight);

void BM_WheelCheckPos(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    WheelComputer computer;
    float z = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(computer.CheckPos({0, 0, z}));
        z = z >= 359.0f ? 0.0f : z + 1.0f;
        // The log line of every play is part of its cost; keep the buffer from growing.
        if (z == 0.0f) engine::log::TakeLines();
    }
}
BENCHMARK(BM_WheelCheckPos);

// One frame of the test chapter with both computers on screen: the wheel swinging, and a
// rock-paper-scissors turn (shakes, reveal, punch) started every two seconds.
void BM_ChapterFrameWithBothComputers(benchmark::State& state) {
    constexpr float kFrameTime = 0.02f;
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "game" / "minigames";
    options.seed = 7;
    options.registerTypes = game::RegisterGameTypes;
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->Boot();
    runtime->Scenes().LoadScene("_Game/Scenes/Chapter 1");
    runtime->StepFrames(2, kFrameTime);
    engine::World& world = runtime->GetWorld();
    engine::SceneObject* button = world.FindByPath("/RPS Computer/Paper");
    engine::SceneObject* hand = world.FindByPath("/Blue Hand");
    if (button == nullptr || hand == nullptr) {
        state.SkipWithError("the mini-game chapter did not load");
        return;
    }
    engine::Contact contact;
    contact.other = hand;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 101 == 0) {
            for (const auto& component : button->Components())
                component->OnTriggerEnter(contact);
        }
        runtime->Step(kFrameTime);
        if (frame % 1000 == 0) engine::log::TakeLines();
    }
}
BENCHMARK(BM_ChapterFrameWithBothComputers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
