// Cost of one frame of the sandbox level with the player walking and the monster chasing:
// touch input, controller, motor, physics, camera, navigation agent and tweens all included.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Joystick.h"
#include "game/GameTypes.h"
#include "game/monster/Grimble.h"

namespace {

// One physics step in every frame: the dearest steady case.
constexpr float kFrameTime = 0.02f;

std::unique_ptr<engine::Runtime> BootSandbox() {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = CLASPRIG_CONTENT_DIR;
    options.seed = 7;
    options.registerTypes = game::RegisterGameTypes;
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->Boot();
    engine::World& world = runtime->GetWorld();
    for (int i = 0; i < 600 && !(world.ActiveScene() && world.ActiveScene()->Name() == "Home"); ++i)
        runtime->Step(kFrameTime);
    runtime->Scenes().LoadScene("_Game/Scenes/Sandbox");
    runtime->StepFrames(3, kFrameTime);
    return runtime;
}

void BM_SandboxFrameWalkingAndChased(benchmark::State& state) {
    std::unique_ptr<engine::Runtime> runtime = BootSandbox();
    engine::World& world = runtime->GetWorld();
    engine::Joystick* joystick = world.FindFirst<engine::Joystick>();
    Grimble* monster = world.FindFirst<Grimble>();
    engine::SceneObject* player = world.FindByPath("/Player");
    engine::SceneObject* post = world.FindByPath("/GrimblePost");
    if (!joystick || !monster || !player || !post) {
        state.SkipWithError("the sandbox did not load");
        return;
    }

    int frame = 0;
    int sentBack = 0;
    for (auto _ : state) {
        // Back and forth over a dozen metres, so the walk never ends at a wall.
        if (frame % 60 == 0) joystick->SetHeld({0.3f, (frame / 60) % 2 == 0 ? -1.0f : 1.0f});
        runtime->Step(kFrameTime);
        // A catch would freeze the level behind the revive panel; send the monster back first.
        engine::Vec3 gap = monster->Object().Position() - player->Position();
        if (gap.x * gap.x + gap.z * gap.z < 16) {
            monster->TransportTo(post->Position(), post->Rotation());
            ++sentBack;
        }
        ++frame;
    }
    // Proof that the monster really closed in, and that the level never froze.
    state.counters["sentBack"] = sentBack;
    state.counters["timeScale"] = world.GetTime().timeScale;
}
BENCHMARK(BM_SandboxFrameWalkingAndChased)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
