// Cost of one fixed step of a small level: floor, walls, a ramp, a step, a pile of boxes and
// the player's motor walking circles through it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/engine/physics/QueryCountReport.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Each benchmark builds its own SmallLevel, which runs 120 steps before the query tallies are
// snapshotted, so neither setup nor settling enters the figures. During Simulate the motor asks
// CircleWalker for a velocity, and the walker reads the motor's grounding to choose it. Two
// benchmarks step the world and report tallies per world step; the other three leave the world
// unstepped and report per iteration.
constexpr float kDt = 1.0f / 60.0f;

// Takes half extents: the floor's half height of 0.5 around y = -0.5 puts its top at y = 0. Only
// the pile passes a mass above 0.
BodyDesc Box(Vec3 center, Vec3 half, float mass = 0, Quat rotation = {}) {
    BodyDesc desc;
    desc.shape = ShapeDesc::Box(half);
    desc.position = center;
    desc.rotation = rotation;
    desc.mass = mass;
    return desc;
}

// Walks at `speed` (10 m/s unless told) with a heading that turns a full circle every four
// seconds; at speed 0 it stands still.
class CircleWalker final : public ICharacterController {
  public:
    // The motor is handed a pointer to this walker, so the walker must stay at one address and
    // outlive the last Simulate call.
    CircleWalker(CharacterMotor& motor, float speed) : motor_(motor), speed_(speed) {
        motor_.SetController(this);
    }

    void UpdateRotation(Quat&, float) override {}
    void UpdateVelocity(Vec3& velocity, float dt) override {
        // A quarter turn a second is 1.5 degrees a step, 240 steps a circle; at 10 m/s that is 40
        // m round, a radius of about 6.4 m.
        heading_ += dt * 2 * 3.14159265f / 4;
        Vec3 walk{std::cos(heading_), 0, std::sin(heading_)};
        const MotorGrounding& ground = motor_.Grounding();
        // On stable ground the old velocity is replaced by a walk along the surface; otherwise it
        // is kept and gains 0.5 m/s downwards a step.
        velocity = ground.isStableOnGround
                       ? motor_.GetDirectionTangentToSurface(walk, ground.groundNormal) * speed_
                       : velocity + Vec3{0, -30, 0} * dt;
    }
    void BeforeCharacterUpdate(float) override {}
    void PostGroundingUpdate(float) override {}
    void AfterCharacterUpdate(float) override {}
    bool IsColliderValidForCollisions(BodyId) override { return true; }
    void OnGroundHit(BodyId, Vec3, Vec3, bool) override {}
    void OnMovementHit(BodyId, Vec3, Vec3, bool) override {}
    void ProcessHitStabilityReport(BodyId, Vec3, Vec3, bool&) override {}
    void OnDiscreteCollisionDetected(BodyId) override {}

  private:
    CharacterMotor& motor_;
    float speed_;
    float heading_ = 0;
};

// Members are destroyed in reverse order: the walker, which refers to the motor, goes first and
// the world the motor was built on goes last.
struct SmallLevel {
    PhysicsWorld world;
    std::unique_ptr<CharacterMotor> motor;
    std::unique_ptr<CircleWalker> walker;

    // No motor when walkSpeed is negative.
    SmallLevel(int boxes, float walkSpeed) {
        world.Add(Box({0, -0.5f, 0}, {20, 0.5f, 20}));
        world.Add(Box({20, 2, 0}, {0.5f, 2, 20}));
        world.Add(Box({-20, 2, 0}, {0.5f, 2, 20}));
        world.Add(Box({0, 2, 20}, {20, 2, 0.5f}));
        world.Add(Box({0, 2, -20}, {20, 2, 0.5f}));
        world.Add(Box({8, 0.5f, 8}, {3, 1, 3}, 0, Quat::AngleAxis(20, Vec3::Forward())));  // a ramp
        world.Add(Box({-8, 0.15f, -8}, {2, 0.15f, 2}));                                    // a step
        BodyDesc door = Box({0, 1, 6}, {1, 1, 0.2f});
        door.isTrigger = true;
        world.Add(door);
        for (int i = 0; i < boxes; ++i) {
            // Layers are 1.05 m apart for boxes 1 m high, so none overlap at the start. Box 7 sits
            // at x = -3 + 2 * 1.2 = -0.6 and y = 0.5 + 1.05 = 1.55.
            world.Add(Box({-3.0f + (i % 5) * 1.2f, 0.5f + (i / 5) * 1.05f, -3}, {0.5f, 0.5f, 0.5f}, 10));
        }
        if (walkSpeed >= 0) {
            motor = std::make_unique<CharacterMotor>(world, 0.5f, 2.0f, Vec3{0, 0, -6}, Quat{});
            walker = std::make_unique<CircleWalker>(*motor, walkSpeed);
        }
        for (int i = 0; i < 120; ++i)
            Step();  // let the pile settle
        // Drops the events of settling, so the first timed step does not hand them over.
        world.TakeEvents();
    }

    void Step() {
        if (motor) motor->Simulate(kDt);
        world.Step(kDt);
    }
};

constexpr float kWalkSpeed = 10;
// Must be negative: a speed of 0 still builds a motor, one that stands still.
constexpr float kNoMotor = -1;

void BM_SmallLevelStepWithWalkingMotor(benchmark::State& state) {
    SmallLevel level(static_cast<int>(state.range(0)), kWalkSpeed);
    bench_support::QueryCountReport counts(level.world.QueryCounts());
    for (auto _ : state) {
        level.Step();
        benchmark::DoNotOptimize(level.world.TakeEvents());
    }
    counts.Report(state);
}
BENCHMARK(BM_SmallLevelStepWithWalkingMotor)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_SmallLevelWorldStepOnly(benchmark::State& state) {
    SmallLevel level(static_cast<int>(state.range(0)), kNoMotor);
    bench_support::QueryCountReport counts(level.world.QueryCounts());
    for (auto _ : state) {
        level.Step();
        benchmark::DoNotOptimize(level.world.TakeEvents());
    }
    counts.Report(state);
}
// The run with 0 boxes is the bare level, so its difference from the run with 20 is the pile's
// share.
BENCHMARK(BM_SmallLevelWorldStepOnly)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// The motor's own step, walking circles through the level; the world is not stepped, so the
// tallies are per motor step.
void BM_MotorSimulateOnly(benchmark::State& state) {
    SmallLevel level(20, kWalkSpeed);
    bench_support::QueryCountReport counts(level.world.QueryCounts());
    for (auto _ : state)
        level.motor->Simulate(kDt);
    // Report would write nothing here: it divides by world steps and returns early when there were
    // none.
    counts.ReportPerIteration(state);
}
BENCHMARK(BM_MotorSimulateOnly)->Unit(benchmark::kMicrosecond);

// The motor's step for a player standing grounded on the floor.
void BM_MotorStandingGrounded(benchmark::State& state) {
    SmallLevel level(20, 0);
    bench_support::QueryCountReport counts(level.world.QueryCounts());
    for (auto _ : state)
        level.motor->Simulate(kDt);
    counts.ReportPerIteration(state);
    state.counters["grounded"] = level.motor->Grounding().isStableOnGround ? 1 : 0;
}
BENCHMARK(BM_MotorStandingGrounded)->Unit(benchmark::kMicrosecond);

void BM_AimRaycast(benchmark::State& state) {
    SmallLevel level(20, kNoMotor);
    bench_support::QueryCountReport counts(level.world.QueryCounts());
    RayHit hit;
    for (auto _ : state) {
        // At the pile's near face, z = -3.5, the ray is at x = 0.75 and y = 1.35, inside a
        // second-layer box, so it ends on the pile rather than a far wall.
        benchmark::DoNotOptimize(level.world.Raycast({0, 1.6f, -6}, {0.3f, -0.1f, 1}, 500, ~0u, hit));
    }
    counts.ReportPerIteration(state);
}
BENCHMARK(BM_AimRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

int main(int argc, char** argv) {
    engine::log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
