// The shipped chapters: one frame at the quest with the most going on while a monster chases
// the walking player, and loading a chapter from the menu's Play to its first playable frame,
// the navigation bake included.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavScene.h"
#include "engine/render/SceneView.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Joystick.h"
#include "game/GameTypes.h"
#include "game/chapter/GameManager.h"
#include "game/monster/Grimble.h"

namespace {

// One physics step in every frame: the dearest steady case.
constexpr float kFrameTime = 0.02f;

// Booted to the menu with chapter `chapter` (from 0) saved at `quest`, the chapters before it
// cleared.
std::unique_ptr<engine::Runtime> BootToMenu(int chapter, int quest) {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = CLASPRIG_CONTENT_DIR;
    options.seed = 7;
    options.registerTypes = game::RegisterGameTypes;
    auto runtime = std::make_unique<engine::Runtime>(options);
    engine::Json cleared = engine::Json::array();
    for (int c = 0; c < chapter; ++c)
        cleared.push_back(c);
    runtime->Prefs().SetString("PlayerData", engine::Json{{"currentChapter", chapter},
                                                          {"currentQuest", quest},
                                                          {"isRatedGame", true},
                                                          {"playTimes", 1},
                                                          {"chapCleared", cleared},
                                                          {"itemCollected", engine::Json::array()}}
                                                 .dump());
    runtime->Boot();
    engine::World& world = runtime->GetWorld();
    for (int i = 0; i < 600 && !(world.ActiveScene() && world.ActiveScene()->Name() == "Home"); ++i)
        runtime->Step(kFrameTime);
    return runtime;
}

std::string ChapterScene(int chapter) {
    return "_Game/Scenes/Chapter " + std::to_string(chapter + 1);
}

// Args: chapter (from 0), quest, path of the monster that chases there.
void BM_ChapterFrameChased(benchmark::State& state, int chapter, int quest, const char* hunter,
                           const char* post) {
    std::unique_ptr<engine::Runtime> runtime = BootToMenu(chapter, quest);
    runtime->Scenes().LoadScene(ChapterScene(chapter));
    runtime->StepFrames(3, kFrameTime);
    engine::World& world = runtime->GetWorld();
    engine::Joystick* joystick = world.FindFirst<engine::Joystick>();
    engine::SceneObject* monsterObject = world.FindByPath(hunter);
    Grimble* monster = monsterObject ? monsterObject->GetComponent<Grimble>() : nullptr;
    engine::SceneObject* player = world.FindByPath("/Player");
    engine::SceneObject* appearance = world.FindByPath(post);
    if (!joystick || !monster || !monster->Enabled() || !player || !appearance || !GameManager::Instance ||
        GameManager::Instance->CurrentQuest() != quest) {
        state.SkipWithError("the chapter did not open at its chase");
        return;
    }
    int frame = 0;
    int sentBack = 0;
    for (auto _ : state) {
        // Back and forth across the room, so the walk never ends at a wall.
        if (frame % 50 == 0) joystick->SetHeld({(frame / 50) % 2 == 0 ? -1.0f : 1.0f, 0.2f});
        runtime->Step(kFrameTime);
        // A catch would freeze the level behind the revive panel; send the monster back first.
        engine::Vec3 gap = monsterObject->Position() - player->Position();
        if (gap.x * gap.x + gap.z * gap.z < 9) {
            monster->TransportTo(appearance->Position(), appearance->Rotation());
            ++sentBack;
        }
        ++frame;
    }
    state.counters["sentBack"] = sentBack;
}
BENCHMARK_CAPTURE(BM_ChapterFrameChased, Chapter1Quest12, 0, 12, "/Grimble", "/Boiler Room/Grimble Appears")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChapterFrameChased, Chapter2Quest12, 1, 12, "/Bramble",
                  "/Collapsed Platform/Bramble Appears")
    ->Unit(benchmark::kMicrosecond);

// From the frame in which Play asks for the chapter to the first frame the chapter plays:
// scene file, prefabs, components, the navigation bake and the quests' set-up.
void BM_ChapterLoad(benchmark::State& state, int chapter) {
    std::unique_ptr<engine::Runtime> runtime = BootToMenu(chapter, 0);
    engine::World& world = runtime->GetWorld();
    for (auto _ : state) {
        runtime->Scenes().LoadScene(ChapterScene(chapter));
        runtime->StepFrames(2, kFrameTime);
        state.PauseTiming();
        const engine::NavMesh* mesh = runtime->Navigation().Mesh();
        if (!GameManager::Instance || !mesh) {
            state.SkipWithError("the chapter did not load with a navigation mesh");
            break;
        }
        state.counters["navPolygons"] = mesh->PolygonCount();
        runtime->Scenes().LoadScene("Home");
        runtime->StepFrames(2, kFrameTime);
        state.ResumeTiming();
    }
    (void)world;
}
BENCHMARK_CAPTURE(BM_ChapterLoad, Chapter1, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChapterLoad, Chapter2, 1)->Unit(benchmark::kMillisecond);

// The first view drawn of a freshly loaded chapter, gathered without GL: merging the level's
// still pieces (second argument 1) happens here, once per load; with 0 each piece is drawn on
// its own and nothing is merged. Its time adds to the chapter's load on screen.
void BM_ChapterFirstView(benchmark::State& state, int chapter) {
    std::unique_ptr<engine::Runtime> runtime = BootToMenu(chapter, 0);
    engine::render::MeshLibrary meshes(CLASPRIG_CONTENT_DIR);
    engine::render::MaterialLibrary materials;
    engine::render::SceneViewBuilder builder(meshes, materials);
    engine::render::SceneView view;
    engine::render::RenderSettings settings;
    settings.mergeLevel = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        runtime->Scenes().LoadScene(ChapterScene(chapter));
        runtime->StepFrames(2, kFrameTime);
        state.ResumeTiming();
        builder.Build(runtime->GetWorld(), 16.0f / 9.0f, 0.0, settings, view);
        state.PauseTiming();
        state.counters["drawCalls"] = view.draws.Stats().drawCalls;
        state.counters["mergedPieces"] = view.mergedPieces;
        runtime->Scenes().LoadScene("Home");
        runtime->StepFrames(2, kFrameTime);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_ChapterFirstView, Chapter1, 0)
    ->ArgName("merged")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChapterFirstView, Chapter2, 1)
    ->ArgName("merged")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// The navigation bake alone, from the walkable colliders of a loaded chapter, with the scene's
// settings. Arg: the crouching height in centimetres; 0 bakes for a standing agent alone, as
// before the crouch area, so the two show what the crouch area costs in time and memory.
void BM_ChapterNavBake(benchmark::State& state, int chapter) {
    std::unique_ptr<engine::Runtime> runtime = BootToMenu(chapter, 0);
    runtime->Scenes().LoadScene(ChapterScene(chapter));
    runtime->StepFrames(2, kFrameTime);
    const auto* surface = runtime->GetWorld().FindFirst<engine::NavMeshSurface>();
    if (!surface) {
        state.SkipWithError("the chapter has no navigation surface");
        return;
    }
    engine::NavBuildSettings settings = *surface;
    settings.agentCrouchHeight = static_cast<float>(state.range(0)) / 100.0f;
    std::vector<engine::Vec3> vertices;
    std::vector<int> indices;
    runtime->Navigation().CollectWalkableTriangles(vertices, indices);
    for (auto _ : state) {
        std::optional<engine::NavMesh> mesh = engine::NavMesh::Bake(vertices, indices, settings);
        if (!mesh) {
            state.SkipWithError("the bake failed");
            break;
        }
        state.counters["polygons"] = mesh->PolygonCount();
        state.counters["crouchPolygons"] = mesh->CrouchPolygonCount();
        state.counters["meshKiB"] = static_cast<double>(mesh->ByteSize()) / 1024.0;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["triangles"] = static_cast<double>(indices.size() / 3);
}
BENCHMARK_CAPTURE(BM_ChapterNavBake, Chapter1, 0)
    ->ArgName("crouchCm")
    ->Arg(0)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChapterNavBake, Chapter2, 1)
    ->ArgName("crouchCm")
    ->Arg(0)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
