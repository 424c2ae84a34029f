#pragma once
// Tallies of the collision work a physics world has done since it was made, by what asked for
// it. Plain counters, cheap enough to keep on in play; benchmarks divide them by steps and
// frames to show where a step's time goes.

#include <cstdint>

namespace engine {

struct PhysicsQueryCounts {
    std::uint64_t steps = 0;  // PhysicsWorld::Step calls that stepped

    // The character motors' capsule queries, by the part of their step that asked.
    std::uint64_t moveSweeps = 0;          // walking along the velocity, one per slide
    std::uint64_t stepUpSweeps = 0;        // up, over and down onto a step
    std::uint64_t groundSweeps = 0;        // the ground probe
    std::uint64_t groundProbesReused = 0;  // steps that stood still on a body at rest: no probe
    std::uint64_t edgeRays = 0;            // telling an edge under the capsule from a slope
    std::uint64_t overlapTests = 0;        // pushing the capsule out of what moved into it
    std::uint64_t touchTests = 0;          // discrete collision events after the move

    // Rays: every PhysicsWorld::Raycast, and among them those that pass through listed bodies
    // (the orbit camera's obstruction test ignores its own character).
    std::uint64_t rays = 0;
    std::uint64_t raysIgnoringBodies = 0;
    std::uint64_t contactTests = 0;  // PhysicsWorld::ContactTest

    // Shape pairs looked at behind the sweeps, overlap tests and the step's fresh contacts:
    // those whose boxes met, those settled by an exact test of two simple shapes, and those
    // that went through Bullet's general convex path.
    std::uint64_t pairCandidates = 0;
    std::uint64_t exactPairTests = 0;
    std::uint64_t generalPairTests = 0;

    // The step: body pairs of kinematic bodies and triggers whose contact is worked out afresh
    // after the step, and pairs Bullet's own narrowphase handled (those with a dynamic body).
    std::uint64_t freshPairContacts = 0;
    std::uint64_t narrowphasePairs = 0;

    // Bodies moved between steps: kinematic bodies swept to a new pose (the monster's body,
    // the character capsules) and bodies teleported to one (code moves of static colliders).
    std::uint64_t kinematicMoves = 0;
    std::uint64_t teleports = 0;
};

}  // namespace engine
