// What a frame's draw list costs on the CPU, with no GL: 5,000 mesh renderers gathered from
// the world, culled against the view, sorted and merged into instanced batches; and the same
// list built from requests alone, to tell the world walk from the list's own work.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneView.h"
#include "engine/runtime/Runtime.h"

namespace {

// Both benchmarks use this count, so their times can be set side by side. With 6 meshes and 12
// materials there are at most 72 pairings, about 69 props to each, which leaves plenty for
// instancing to merge.
constexpr int kRenderers = 5000;
constexpr int kMeshKinds = 6;
constexpr int kMaterialKinds = 12;
const char* const kMeshes[kMeshKinds] = {"meshes/Box",  "meshes/Sphere", "meshes/Cylinder",
                                         "meshes/Cone", "meshes/Plane",  "meshes/Capsule"};

// A 100 m square level of scattered props around a camera at its centre looking along +Z.
struct PropField {
    // Fills the world once, before any timing starts. The runtime is neither booted nor stepped,
    // so the world holds just these props and the eye.
    PropField() {
        engine::log::SetEchoToStderr(false);
        engine::RuntimeOptions options;
        options.contentDir = CLASPRIG_CONTENT_DIR;
        runtime = std::make_unique<engine::Runtime>(options);
        engine::World& world = runtime->GetWorld();
        for (int i = 0; i < kMaterialKinds; ++i) {
            materials.push_back(std::make_shared<engine::Material>());
            materials.back()->name = "Prop" + std::to_string(i);
        }
        // The fixed seed repeats the same scatter on every run, so timings from two builds compare
        // like with like.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-50, 50), height(0, 4);
        for (int i = 0; i < kRenderers; ++i) {
            engine::SceneObject& prop = world.CreateObject("Prop " + std::to_string(i));
            prop.SetLocalPosition({across(random), height(random), across(random)});
            prop.AddComponent<engine::MeshFilter>()->mesh =
                runtime->Assets().Get<engine::Mesh>(kMeshes[random() % kMeshKinds]);
            auto* renderer = prop.AddComponent<engine::MeshRenderer>();
            const auto& material = materials[random() % kMaterialKinds];
            renderer->materials.push_back(engine::Asset<engine::Material>(material, material->name));
        }
        engine::SceneObject& eye = world.CreateObject("Eye");
        eye.SetLocalPosition({0, 1.6f, 0});
        eye.AddComponent<engine::Camera>();
    }
    std::unique_ptr<engine::Runtime> runtime;
    std::vector<std::shared_ptr<engine::Material>> materials;
};

void BM_SceneViewOf5000MeshRenderers(benchmark::State& state) {
    // Set-up stays outside the loop, which times Build alone. Nothing moves between iterations, so
    // each one gathers the same scene into the same view.
    PropField field;
    engine::render::MeshLibrary meshes(CLASPRIG_CONTENT_DIR);
    engine::render::MaterialLibrary materials;
    engine::render::SceneViewBuilder builder(meshes, materials);
    engine::render::SceneView view;
    const engine::render::RenderSettings settings;
    for (auto _ : state) {
        builder.Build(field.runtime->GetWorld(), 16.0f / 9.0f, 0.0, settings, view);
        benchmark::DoNotOptimize(view.draws.Batches().data());
    }
    // Read once from the last build and set as plain counters, so they describe one frame and
    // aren't divided by the iterations.
    const engine::render::DrawStats& stats = view.draws.Stats();
    state.counters["submitted"] = stats.submitted;
    state.counters["culled"] = stats.culled;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["stateChanges"] = stats.StateChanges();
}
BENCHMARK(BM_SceneViewOf5000MeshRenderers)->Unit(benchmark::kMicrosecond);

void BM_DrawListOf5000Requests(benchmark::State& state) {
    // Same seed and ranges as PropField, but here mesh and material are drawn before the position,
    // so single props differ while the spread matches.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-50, 50), height(0, 4);
    std::vector<engine::render::DrawRequest> requests(kRenderers);
    for (auto& r : requests) {
        // Mesh ids run from 1 to 6 and material ids from 2 to 13: a remainder of 11 gives material
        // 13.
        r.mesh = 1 + static_cast<std::uint32_t>(random() % kMeshKinds);
        r.material = 2 + static_cast<std::uint32_t>(random() % kMaterialKinds);
        r.model = engine::Mat4::Translation({across(random), height(random), across(random)});
        // Every request gets the same one-metre cube whatever its mesh; a prop at x = 10 spans 9.5
        // to 10.5.
        r.localBounds = {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    }
    // The farthest corner of the field is about 71 m away, well inside the 200 m range, so
    // distance alone culls nothing.
    const engine::Mat4 viewProjection =
        engine::Mat4::Perspective(60.0f * engine::kDegToRad, 16.0f / 9.0f, 0.05f, 200.0f) *
        engine::Mat4::LookAlong({0, 1.6f, 0}, engine::Vec3::Forward(), engine::Vec3::Up());
    engine::render::DrawList list;
    for (auto _ : state) {
        // The position must match the eye in the matrix above. The matrix is built outside the
        // loop, so its cost isn't timed.
        list.Begin(viewProjection, {0, 1.6f, 0});
        for (const auto& r : requests)
            list.Add(r);
        list.Finish();
        benchmark::DoNotOptimize(list.Batches().data());
    }
    state.counters["drawCalls"] = list.Stats().drawCalls;
}
BENCHMARK(BM_DrawListOf5000Requests)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
