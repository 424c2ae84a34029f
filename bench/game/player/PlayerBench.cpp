// Cost of one frame of play with the player walking and monsters chasing: touch input,
// controller, motor, physics, camera, navigation agents and tweens all included. The levels
// are the bench's own copy of the sandbox level, so the figures keep measuring the same level
// whatever the game's sandbox scene gains later, and that level grown into a room of 100
// boxes with a second monster.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine/physics/QueryCountReport.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneInstantiator.h"
#include "engine/ui/Joystick.h"
#include "game/GameTypes.h"
#include "game/monster/Grimble.h"

namespace {

// One physics step in every frame: the dearest steady case.
constexpr float kFrameTime = 0.02f;
constexpr const char* kLevelName = "_Game/Scenes/Sandbox";
const std::filesystem::path kLevelFile =
    std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "bench" / "Sandbox.json";

// The game booted as a player starts it, up to the main menu.
std::unique_ptr<engine::Runtime> BootToMenu() {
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
    return runtime;
}

// The level replaces the menu, as the scene manager loads a scene in single mode.
bool LoadLevel(engine::Runtime& runtime, const engine::Json& level) {
    engine::World& world = runtime.GetWorld();
    engine::SceneInstantiator& instantiator = runtime.Scenes().Instantiator();
    engine::Scene& scene = world.CreateScene(kLevelName, -1);
    auto roots = instantiator.Build(level, kLevelFile.string(), scene);
    if (!roots) return false;
    for (engine::Scene* old : world.LoadedScenes()) {
        if (old != &scene) world.UnloadScene(*old);
    }
    world.SetActiveScene(scene);
    instantiator.Activate(*roots);
    runtime.StepFrames(3, kFrameTime);
    return true;
}

engine::Json Box(const std::string& name, float x, float z) {
    return {
        {"name", name},
        {"position", {x, 0.5f, z}},
        {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 1, 1}}, {"walkable", true}}}}}}};
}

// The sandbox with 100 crates standing in rows across the room, some in the player's walk,
// and a second monster starting from the far west corner.
engine::Json BoxRoom(engine::Json level) {
    for (engine::Json& object : level["objects"]) {
        if (object.value("name", "") != "Level") continue;
        int placed = 0;
        for (int row = 0; row < 12 && placed < 100; ++row) {
            for (int column = 0; column < 10 && placed < 100; ++column) {
                float x = -18.0f + 4.0f * static_cast<float>(column) + (row % 2) * 2.0f;
                float z = -12.0f + 4.0f * static_cast<float>(row);
                // Keep clear of the ramp, the pedestal, the pickups and the player's start.
                auto near = [&](float px, float pz, float reach) {
                    return std::abs(x - px) < reach && std::abs(z - pz) < reach;
                };
                if (near(-14, 4, 5) || near(0, 8, 2) || near(8, 0, 2) || near(-8, 0, 2) || near(0, 0, 2.5f))
                    continue;
                object["children"].push_back(Box("Crate " + std::to_string(placed++), x, z));
            }
        }
    }
    level["objects"].push_back(
        {{"prefab", "Grimble"},
         {"name", "Bramble"},
         {"position", {-15, 0, 35}},
         {"rotation", {0, 180, 0}},
         {"overrides", {{"", {{"Grimble", {{"player", "/Player"}, {"lastQuestPos", "/BramblePost"}}}}}}}});
    level["objects"].push_back(
        {{"name", "BramblePost"}, {"position", {-15, 0, 35}}, {"rotation", {0, 180, 0}}});
    return level;
}

// Frames of the player walking back and forth while every monster chases; a monster that
// closes in is sent back to its post before it can catch the player, whose revive panel would
// freeze the level.
void WalkAndBeChased(benchmark::State& state, bool boxRoom) {
    std::unique_ptr<engine::Runtime> runtime = BootToMenu();
    auto level = runtime->Scenes().Instantiator().ParseFile(kLevelFile);
    if (!level || !LoadLevel(*runtime, boxRoom ? BoxRoom(*level) : *level)) {
        state.SkipWithError("the level did not load");
        return;
    }
    engine::World& world = runtime->GetWorld();
    engine::Joystick* joystick = world.FindFirst<engine::Joystick>();
    engine::SceneObject* player = world.FindByPath("/Player");
    std::vector<Grimble*> monsters;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (Grimble* monster = object.GetComponent<Grimble>()) monsters.push_back(monster);
    });
    if (!joystick || !player || monsters.size() != (boxRoom ? 2u : 1u)) {
        state.SkipWithError("the level lacks its player or monsters");
        return;
    }

    bench_support::QueryCountReport counts(runtime->Physics().Bodies().QueryCounts());
    int frame = 0;
    int sentBack = 0;
    for (auto _ : state) {
        // Back and forth over a dozen metres, so the walk never ends at a wall.
        if (frame % 60 == 0) joystick->SetHeld({0.3f, (frame / 60) % 2 == 0 ? -1.0f : 1.0f});
        runtime->Step(kFrameTime);
        for (Grimble* monster : monsters) {
            engine::Vec3 gap = monster->Object().Position() - player->Position();
            if (gap.x * gap.x + gap.z * gap.z < 16) {
                monster->TransportTo(monster->lastQuestPos->Position(), monster->lastQuestPos->Rotation());
                ++sentBack;
            }
        }
        ++frame;
    }
    counts.Report(state);
    // Proof that the monsters really closed in, and that the level never froze.
    state.counters["sentBack"] = sentBack;
    state.counters["timeScale"] = world.GetTime().timeScale;
}

void BM_SandboxFrameWalkingAndChased(benchmark::State& state) {
    WalkAndBeChased(state, false);
}
BENCHMARK(BM_SandboxFrameWalkingAndChased)->Unit(benchmark::kMicrosecond);

void BM_BoxRoomFrameWalkingAndChasedByTwo(benchmark::State& state) {
    WalkAndBeChased(state, true);
}
BENCHMARK(BM_BoxRoomFrameWalkingAndChasedByTwo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
