/*
 * Measures navigation on a generated level of boxes: baking the mesh, planning a walk between
 * opposite corners with two searches, retargeting one agent, and updating a crowd. The levels are
 * built once and shared, while each benchmark bakes its own mesh before its timed loop, except the
 * bake benchmark, where baking is the timed work. Paths and crowds then run on that mesh, which
 * has to outlive the crowd using it.
 */
#include "ProceduralLevel.h"

#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace engine::nav_bench {
namespace {

// Both levels are built on the first call and kept for the whole run, so later benchmarks reuse
// the same geometry. Only 600 selects the dense level; any other count, 300 for instance, gets the
// one with 150 boxes.
const ProceduralLevel& Level(int boxes) {
    static const ProceduralLevel dense(600), sparse(150);
    return boxes == 600 ? dense : sparse;
}

// For benchmarks that only need a mesh to work on: a failed bake ends the whole program, so
// callers can use the result without checking it.
NavMesh BakeOrDie(const ProceduralLevel& level, const NavBuildSettings& settings = {}) {
    auto mesh = NavMesh::Bake(level.vertices, level.indices, settings);
    if (!mesh) std::abort();
    return std::move(*mesh);
}

// Args: tile size in metres (0: one tile), bake threads.
void BM_BakeLevel(benchmark::State& state) {
    const ProceduralLevel& level = Level(600);
    NavBuildSettings settings;
    settings.tileSize = static_cast<float>(state.range(0));
    settings.bakeThreads = static_cast<int>(state.range(1));
    int polygons = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::Bake(level.vertices, level.indices, settings);
        if (!mesh) state.SkipWithError("bake failed");
        polygons = mesh->PolygonCount();
        bytes = mesh->ByteSize();
        benchmark::DoNotOptimize(mesh);
    }
    // Three indices make a triangle: 12,800 for the floor and 12 for each of 600 boxes give
    // 20,000.
    state.counters["triangles"] = static_cast<double>(level.indices.size() / 3);
    state.counters["polygons"] = polygons;
    state.counters["meshKiB"] = static_cast<double>(bytes) / 1024.0;
}
// Real time decides here because with several bake threads the main thread's CPU time would miss
// the work done on the others.
BENCHMARK(BM_BakeLevel)
    ->ArgNames({"tile", "threads"})
    ->Args({0, 1})
    ->Args({24, 1})
    ->Args({24, 4})
    ->Args({24, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arg: boxes on the level (600 as baked above, 150 for a sparser one).
void BM_FindPathCornerToCorner(benchmark::State& state) {
    const ProceduralLevel& level = Level(static_cast<int>(state.range(0)));
    NavMesh mesh = BakeOrDie(level);
    std::vector<Vec3> path;
    for (auto _ : state) {
        // Corners 0 and 3 lie diagonally opposite, at (-38.5, -38.5) and (38.5, 38.5) in x and z,
        // so the walk crosses the whole level.
        mesh.FindPath(ProceduralLevel::Corner(0), ProceduralLevel::Corner(3), path);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["corners"] = static_cast<double>(path.size());
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_FindPathCornerToCorner)->ArgName("boxes")->Arg(600)->Arg(150)->Unit(benchmark::kMicrosecond);

// The same walk planned with Detour's own search, which the path query used before the
// landmark search: what that one saves.
void BM_FindPathCornerToCornerDetourSearch(benchmark::State& state) {
    const ProceduralLevel& level = Level(static_cast<int>(state.range(0)));
    NavMesh mesh = BakeOrDie(level);
    const nav_detail::NavMeshData& data = *mesh.Data();
    nav_detail::Route route;
    std::vector<Vec3> path;
    for (auto _ : state) {
        // Does by hand the steps of a path query: snap the start, plan a route with the chosen
        // search, then turn the route into corner points. The test of start comes first because
        // Plan dereferences it.
        auto start = data.Snap(ProceduralLevel::Corner(0), {2, 4, 2}, NavWalker::Standing);
        if (!start || !data.Plan(*start, ProceduralLevel::Corner(3), {2, 4, 2}, route, NavWalker::Standing,
                                 nav_detail::WalkSearch::Detour))
            state.SkipWithError("no walk");
        data.Corners(start->point, route, path);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["corners"] = static_cast<double>(path.size());
}
BENCHMARK(BM_FindPathCornerToCornerDetourSearch)
    ->ArgName("boxes")
    ->Arg(600)
    ->Arg(150)
    ->Unit(benchmark::kMicrosecond);

// A chaser planning anew every step, as the monster does.
void BM_SetDestinationAcrossTheLevel(benchmark::State& state) {
    NavMesh mesh = BakeOrDie(Level(600));
    NavCrowd crowd(mesh);
    NavAgentId agent = crowd.Add(ProceduralLevel::Corner(0), {});
    // The crowd is never updated here, so the agent stays at corner 0 and every request spans the
    // same full diagonal.
    for (auto _ : state)
        benchmark::DoNotOptimize(crowd.SetDestination(agent, ProceduralLevel::Corner(3)));
}
BENCHMARK(BM_SetDestinationAcrossTheLevel)->Unit(benchmark::kMicrosecond);

// Arg: agents, which walk from corner to corner and are sent on once there.
void BM_CrowdUpdate(benchmark::State& state) {
    NavMesh mesh = BakeOrDie(Level(600));
    const int count = static_cast<int>(state.range(0));
    NavCrowd crowd(mesh, count);
    std::vector<NavAgentId> agents;
    std::vector<int> goals;
    for (int i = 0; i < count; ++i) {
        // Agents are dealt out to the four corners in turn, and each further round shifts 0.8 m in
        // z so that those sharing a corner do not start on one spot. Agents 2 and 6 both belong to
        // corner 2, with z offsets of 0 and 0.8.
        Vec3 offset{static_cast<float>(i % 4) * 0.8f, 0, static_cast<float>(i / 4) * 0.8f};
        agents.push_back(crowd.Add(ProceduralLevel::Corner(i % 4) + offset, {}));
        // 3 - c is the corner diagonally opposite c: 0 pairs with 3, and 1 with 2. Agents from
        // different corners therefore cross in the middle.
        goals.push_back(3 - i % 4);
        crowd.SetDestination(agents.back(), ProceduralLevel::Corner(goals.back()));
    }
    for (int i = 0; i < 120; ++i)
        crowd.Update(1.0f / 60.0f);  // under way and mixed up
    for (auto _ : state) {
        crowd.Update(1.0f / 60.0f);
        for (int i = 0; i < count; ++i) {
            if (!crowd.HasArrived(agents[i])) continue;
            // Goals go round as 3, 0, 1, 2, so an agent that arrives always gets a different
            // corner and the crowd keeps moving however long the loop runs. These checks and new
            // requests are part of the measured time.
            goals[i] = (goals[i] + 1) % 4;
            crowd.SetDestination(agents[i], ProceduralLevel::Corner(goals[i]));
        }
    }
}
BENCHMARK(BM_CrowdUpdate)->ArgName("agents")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::nav_bench

// Written out instead of using BENCHMARK_MAIN so that log echo is off before any benchmark starts.
int main(int argc, char** argv) {
    engine::log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
