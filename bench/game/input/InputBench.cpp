// What the touch buttons cost: the player's per-frame poll, a whole frame of the touch scene
// with a tap in it, and building the registry over a large chapter scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/player/InputComponent.h"
#include "game/player/InputSystem.h"

namespace {

using Korvex::InputManager::InputComponent;
using Korvex::InputManager::InputSystem;
using Korvex::InputManager::InputType;

void AddButtons(engine::World& world) {
    for (InputType type : {InputType::Jump, InputType::Crouch, InputType::BlueHand, InputType::RedHand}) {
        engine::SceneObject& object = world.CreateObject("Button");
        object.AddComponent<InputComponent>()->type = type;
    }
}

// Five reads and the consumption, as the player's input bridge does every frame.
void BM_PollAndConsume(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    engine::World world;
    world.CreateScene("Bench", 0);
    AddButtons(world);
    InputSystem* inputs = world.CreateObject("InputSystem").AddComponent<InputSystem>();
    for (auto _ : state) {
        bool any = inputs->GetInput(InputType::Jump);
        any |= inputs->GetInput(InputType::Crouch);
        any |= inputs->GetInput(InputType::Crouch);
        any |= inputs->GetInput(InputType::BlueHand);
        any |= inputs->GetInput(InputType::RedHand);
        inputs->ProcessDone();
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_PollAndConsume);

// One frame of the touch fixture scene with a tap on the jump button queued before it.
void BM_FrameWithTap(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "game" / "input";
    options.registerTypes = [] { game::RegisterGameTypes(); };
    // The fixture scenes hold test-only probes, so the benchmark builds its own small scene.
    auto runtime = std::make_unique<engine::Runtime>(options);
    engine::World& world = runtime->GetWorld();
    world.CreateScene("Bench", 0);
    engine::SceneObject& canvas = world.CreateObject("Touch");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    engine::SceneObject& jump = world.CreateObject("Jump", &canvas);
    auto* rect = jump.AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {0, 0};
    jump.AddComponent<engine::Image>();
    jump.AddComponent<InputComponent>()->type = InputType::Jump;
    InputSystem* inputs = world.CreateObject("InputSystem").AddComponent<InputSystem>();
    const engine::Vec2 centre{960, 540};
    long read = 0;
    for (auto _ : state) {
        world.GetInput().QueuePointer({engine::PointerEvent::Type::Down, 0, centre});
        world.GetInput().QueuePointer({engine::PointerEvent::Type::Up, 0, centre});
        runtime->Step(1.0f / 60);
        read += inputs->GetInput(InputType::Jump) ? 1 : 0;
        inputs->ProcessDone();
    }
    // Every frame's tap must have reached the button, or the figure measures an empty frame.
    state.counters["taps read"] =
        benchmark::Counter(static_cast<double>(read), benchmark::Counter::kAvgIterations);
    engine::log::TakeLines();
}
BENCHMARK(BM_FrameWithTap);

// The registry's creation step walks every object of the loaded scenes, hidden ones too.
void BM_BuildRegistry(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    engine::World world;
    world.CreateScene("Bench", 0);
    for (int i = 0; i < state.range(0); ++i)
        world.CreateObject("Prop");
    AddButtons(world);
    for (auto _ : state) {
        engine::SceneObject& holder = world.CreateObject("InputSystem");
        benchmark::DoNotOptimize(holder.AddComponent<InputSystem>());
        state.PauseTiming();
        world.Destroy(holder);
        world.FlushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildRegistry)->Arg(100)->Arg(5000);

}  // namespace
BENCHMARK_MAIN();
