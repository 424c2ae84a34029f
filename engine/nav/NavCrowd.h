#pragma once
// The agents that walk one navigation mesh. Each agent follows the shortest walk to its
// destination and steers around the others; Update moves them all by one frame. Main
// thread only.

#include "engine/core/Math.h"
#include "engine/nav/NavAgentId.h"
#include "engine/nav/NavAgentParams.h"
#include "engine/nav/NavMesh.h"

#include <memory>
#include <optional>
#include <vector>

class dtCrowd;

namespace engine {

class NavCrowd {
  public:
    // Agents wider than this are made this wide: the crowd sizes its neighbour search by it.
    static constexpr float kMaxAgentRadius = 2.0f;
    // An agent counts as arrived this close to its destination even with stopping distance 0.
    static constexpr float kArrivalTolerance = 0.1f;

    // The crowd shares the mesh's data, so it stays usable if the NavMesh is destroyed first.
    explicit NavCrowd(const NavMesh& mesh, int maxAgents = 64);
    NavCrowd(NavCrowd&&) noexcept;
    NavCrowd& operator=(NavCrowd&&) noexcept;
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;
    ~NavCrowd();

    // Places a new agent on the mesh point nearest `position`. Crowd full or bad input: an
    // error log line and an invalid id.
    NavAgentId Add(Vec3 position, const NavAgentParams& params);
    void Remove(NavAgentId id);  // a stale id is ignored
    bool IsValid(NavAgentId id) const;

    // Plans the walk at once. When the point cannot be reached the agent heads for the
    // reachable point closest to it. False for a stale id or a point that is not finite.
    bool SetDestination(NavAgentId id, Vec3 destination);
    // Puts the agent on the mesh point nearest `position` at once, at rest, and plans a new
    // walk to its destination if it has one.
    void Teleport(NavAgentId id, Vec3 position);
    void SetParams(NavAgentId id, const NavAgentParams& params);

    // Moves every agent by dt seconds. dt 0 does nothing (a paused game).
    void Update(float dt);

    // A stale id reads as the origin, at rest, not arrived.
    Vec3 Position(NavAgentId id) const;
    Vec3 Velocity(NavAgentId id) const;
    // Within its stopping distance of its destination (the reachable point it heads for).
    bool HasArrived(NavAgentId id) const;
    // The reachable point the agent heads for, once it has a destination.
    std::optional<Vec3> Destination(NavAgentId id) const;
    NavAgentParams Params(NavAgentId id) const;
    int AgentCount() const;

  private:
    struct Slot;

    int SlotOf(NavAgentId id) const;  // -1 for a stale id
    bool PlanWalk(int slot);
    void Stop(int slot);
    float RemainingDistance(int slot) const;
    void SteerAroundNeighboursOnly();

    std::shared_ptr<nav_detail::NavMeshData> mesh_;
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::vector<Slot> slots_;
    std::vector<Vec3> corners_;  // scratch for walk lengths
};

}  // namespace engine
