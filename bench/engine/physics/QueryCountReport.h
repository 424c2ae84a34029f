#pragma once
// Benchmark counters of the collision work done while a benchmark ran: each tally of the
// physics world divided by the physics steps taken (or by the benchmark's iterations, for a
// benchmark that runs a motor without stepping the world), so a figure says where a step's
// time goes.

#include <benchmark/benchmark.h>

#include <utility>

#include "engine/physics/QueryCounts.h"

namespace bench_support {

// Reads the tallies when the benchmark's loop starts; Report writes the difference.
class QueryCountReport {
  public:
    explicit QueryCountReport(const engine::PhysicsQueryCounts& live) : live_(live), start_(live) {}

    // Per world step, and the world steps per iteration (a frame of a scene benchmark).
    void Report(benchmark::State& state) const {
        const double steps = static_cast<double>(live_.steps - start_.steps);
        if (steps == 0) return;
        Write(state, steps);
        state.counters["steps/iteration"] = steps / static_cast<double>(state.iterations());
    }
    void ReportPerIteration(benchmark::State& state) const {
        Write(state, static_cast<double>(state.iterations()));
    }

  private:
    void Write(benchmark::State& state, double per) const {
        const engine::PhysicsQueryCounts& now = live_;
        const std::pair<const char*, std::uint64_t engine::PhysicsQueryCounts::*> tallies[] = {
            {"moveSweeps", &engine::PhysicsQueryCounts::moveSweeps},
            {"stepUpSweeps", &engine::PhysicsQueryCounts::stepUpSweeps},
            {"groundSweeps", &engine::PhysicsQueryCounts::groundSweeps},
            {"groundReused", &engine::PhysicsQueryCounts::groundProbesReused},
            {"edgeRays", &engine::PhysicsQueryCounts::edgeRays},
            {"overlapTests", &engine::PhysicsQueryCounts::overlapTests},
            {"touchTests", &engine::PhysicsQueryCounts::touchTests},
            {"rays", &engine::PhysicsQueryCounts::rays},
            {"raysIgnoring", &engine::PhysicsQueryCounts::raysIgnoringBodies},
            {"contactTests", &engine::PhysicsQueryCounts::contactTests},
            {"pairCandidates", &engine::PhysicsQueryCounts::pairCandidates},
            {"exactPairs", &engine::PhysicsQueryCounts::exactPairTests},
            {"generalPairs", &engine::PhysicsQueryCounts::generalPairTests},
            {"freshContacts", &engine::PhysicsQueryCounts::freshPairContacts},
            {"narrowphasePairs", &engine::PhysicsQueryCounts::narrowphasePairs},
            {"kinematicMoves", &engine::PhysicsQueryCounts::kinematicMoves},
            {"teleports", &engine::PhysicsQueryCounts::teleports},
        };
        for (const auto& [name, member] : tallies)
            state.counters[name] = static_cast<double>(now.*member - start_.*member) / per;
    }

    const engine::PhysicsQueryCounts& live_;
    engine::PhysicsQueryCounts start_;
};

}  // namespace bench_support
