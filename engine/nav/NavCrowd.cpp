#include "engine/nav/NavCrowd.h"

#include "engine/core/Log.h"
#include "engine/nav/DetourVec.h"
#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using nav_detail::Describe;
using nav_detail::DtPoint;
using nav_detail::IsWithinReach;
using nav_detail::kOutOfReach;
using nav_detail::ToVec3;

// How far from the mesh a destination or a placement may lie and still count as on it;
// farther points go to the nearest mesh point anywhere.
constexpr Vec3 kSnapExtents{2, 4, 2};
// The most polygons an agent's corridor takes at once: DetourCrowd sizes corridors for 256 and
// asserts (aborting, in Debian's build) on a path that is not shorter than that.
constexpr int kCorridorPolys = 255;
// An arrived agent pushed this much beyond its stopping distance walks back.
constexpr float kResumeMargin = 0.25f;
// Avoidance off: neighbours are looked for only this close, which in practice is never.
constexpr float kNoNeighbourRange = 0.01f;

NavAgentParams Sanitized(const NavAgentParams& in) {
    NavAgentParams out = in;
    const NavAgentParams defaults;
    auto fix = [](const char* name, float& value, float fallback, float min, bool minExclusive) {
        bool ok = std::isfinite(value) && (minExclusive ? value > min : value >= min);
        if (!ok) {
            log::Error("Navigation agent setting {} is {}; using {}", name, value, fallback);
            value = fallback;
        }
    };
    fix("radius", out.radius, defaults.radius, 0.0f, false);
    fix("height", out.height, defaults.height, 0.0f, true);
    fix("speed", out.speed, defaults.speed, 0.0f, false);
    fix("acceleration", out.acceleration, defaults.acceleration, 0.0f, false);
    fix("angularSpeed", out.angularSpeed, defaults.angularSpeed, 0.0f, false);
    fix("stoppingDistance", out.stoppingDistance, defaults.stoppingDistance, 0.0f, false);
    if (out.radius > NavCrowd::kMaxAgentRadius) {
        log::Error("Navigation agent radius {} is wider than the crowd allows; using {}", out.radius,
                   NavCrowd::kMaxAgentRadius);
        out.radius = NavCrowd::kMaxAgentRadius;
    }
    return out;
}

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    d.pathOptimizationRange = std::max(p.radius * 30.0f, 1.0f);
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.obstacleAvoidance) {
        d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        d.collisionQueryRange = std::max(p.radius * 12.0f, 1.0f);
        d.separationWeight = 2.0f;
    } else {
        // Without neighbours the crowd neither steers around nor pushes apart this agent.
        d.collisionQueryRange = kNoNeighbourRange;
        d.separationWeight = 0.0f;
    }
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    d.userData = nullptr;
    return d;
}

void ZeroMotion(dtCrowdAgent& agent) {
    dtVset(agent.vel, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
    dtVset(agent.disp, 0, 0, 0);
}

}  // namespace

struct NavCrowd::Slot {
    std::uint32_t generation = 0;
    bool alive = false;
    NavAgentParams params;
    std::optional<Vec3> requested;  // the destination as asked for
    Vec3 reachable;                 // where the walk to it ends
    bool arrived = false;
};

void NavCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents) : mesh_(mesh.Data()) {
    if (maxAgents < 1) {
        log::Error("Navigation crowd for {} agents; using 64", maxAgents);
        maxAgents = 64;
    }
    if (!mesh_) {
        log::Error("Navigation crowd over a navigation mesh that was moved away; it will hold no agents");
        return;
    }
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(maxAgents, kMaxAgentRadius, mesh_->mesh.get())) {
        log::Error("Navigation crowd for {} agents could not be set up; it will hold no agents", maxAgents);
        crowd_.reset();
        return;
    }
    // The crowd's agents are the monsters: they keep out of the crouch area.
    *crowd_->getEditableFilter(0) = mesh_->For(NavWalker::Standing).filter;
    // A middle setting between the crowd's cheapest and finest sampling: smooth enough for a
    // handful of agents at a fraction of a millisecond.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    slots_.resize(static_cast<std::size_t>(maxAgents));
}

NavCrowd::NavCrowd(NavCrowd&&) noexcept = default;
NavCrowd& NavCrowd::operator=(NavCrowd&&) noexcept = default;
NavCrowd::~NavCrowd() = default;

int NavCrowd::SlotOf(NavAgentId id) const {
    if (!crowd_ || id.generation == 0 || id.index >= slots_.size()) return -1;
    const Slot& slot = slots_[id.index];
    return slot.alive && slot.generation == id.generation ? static_cast<int>(id.index) : -1;
}

bool NavCrowd::IsValid(NavAgentId id) const {
    return SlotOf(id) >= 0;
}

int NavCrowd::AgentCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.alive; }));
}

NavAgentId NavCrowd::Add(Vec3 position, const NavAgentParams& params) {
    if (!crowd_) {
        log::Error("Navigation agent not added: the crowd has no mesh");
        return {};
    }
    if (!IsWithinReach(position)) {
        log::Error("Navigation agent not added: position {} is {}", Describe(position), kOutOfReach);
        return {};
    }
    std::optional<nav_detail::MeshPoint> placed = mesh_->Snap(position, kSnapExtents, NavWalker::Standing);
    if (!placed) {
        log::Error("Navigation agent not added: no mesh point near {}", Describe(position));
        return {};
    }
    NavAgentParams clean = Sanitized(params);
    dtCrowdAgentParams detourParams = ToDetour(clean);
    DtPoint at(placed->point);
    int index = crowd_->addAgent(at.data(), &detourParams);
    if (index < 0) {
        log::Error("Navigation agent not added: the crowd is full ({} agents)", slots_.size());
        return {};
    }
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    slot.alive = true;
    slot.params = clean;
    slot.requested.reset();
    slot.arrived = false;
    return {static_cast<std::uint32_t>(index), slot.generation};
}

void NavCrowd::Remove(NavAgentId id) {
    int index = SlotOf(id);
    if (index < 0) return;
    crowd_->removeAgent(index);
    slots_[static_cast<std::size_t>(index)].alive = false;
}

bool NavCrowd::SetDestination(NavAgentId id, Vec3 destination) {
    int index = SlotOf(id);
    if (index < 0) {
        log::Error("SetDestination for a navigation agent that no longer exists");
        return false;
    }
    if (!IsWithinReach(destination)) {
        log::Error("SetDestination: {} is {}", Describe(destination), kOutOfReach);
        return false;
    }
    slots_[static_cast<std::size_t>(index)].requested = destination;
    return PlanWalk(index);
}

bool NavCrowd::PlanWalk(int index) {
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    dtCrowdAgent* agent = crowd_->getEditableAgent(index);
    nav_detail::MeshPoint start{agent->corridor.getFirstPoly(), ToVec3(agent->npos)};
    nav_detail::Route& route = mesh_->scratchRoute;
    if (start.poly == 0 || !mesh_->Plan(start, *slot.requested, kSnapExtents, route, NavWalker::Standing)) {
        log::Error("Navigation agent at {} found no walk to {}", Describe(start.point),
                   Describe(*slot.requested));
        Stop(index);
        return false;
    }
    slot.reachable = route.end;
    slot.arrived = false;

    // A walk is never shorter than the straight line, so only a short line needs measuring.
    float arriveWithin = std::max(slot.params.stoppingDistance, kArrivalTolerance);
    if (Distance(start.point, route.end) <= arriveWithin) {
        mesh_->Corners(start.point, route, corners_);
        float length = 0;
        for (std::size_t i = 1; i < corners_.size(); ++i)
            length += Distance(corners_[i - 1], corners_[i]);
        if (length <= arriveWithin) {
            Stop(index);
            slot.arrived = true;
            return true;
        }
    }

    // Hand the whole walk to the agent's corridor. Asking the crowd to plan it instead would
    // restart its search on every call, and an agent chasing a moving target every step would
    // never get past the first few polygons of a long walk.
    int count = std::min(static_cast<int>(route.polys.size()), kCorridorPolys);
    bool truncated = count < static_cast<int>(route.polys.size());
    DtPoint end(route.end);
    float corridorEnd[3];
    dtVcopy(corridorEnd, end.data());
    if (truncated) mesh_->query->closestPointOnPoly(route.polys[count - 1], end.data(), corridorEnd, nullptr);
    agent->corridor.setCorridor(corridorEnd, route.polys.data(), count);
    agent->boundary.reset();
    agent->partial = !route.reachesGoal;
    // When the corridor holds only the first part of the walk, naming the goal polygon as the
    // target makes the crowd plan the rest as the agent nears the corridor's end.
    agent->targetRef = truncated || route.cutShort ? route.goalPoly : route.polys[count - 1];
    dtVcopy(agent->targetPos, end.data());
    agent->targetPathqRef = DT_PATHQ_INVALID;
    agent->targetReplan = false;
    agent->targetReplanTime = 0;
    agent->targetState = DT_CROWDAGENT_TARGET_VALID;
    return true;
}

void NavCrowd::Stop(int index) {
    crowd_->resetMoveTarget(index);
    ZeroMotion(*crowd_->getEditableAgent(index));
}

void NavCrowd::Teleport(NavAgentId id, Vec3 position) {
    int index = SlotOf(id);
    if (index < 0) {
        log::Error("Teleport for a navigation agent that no longer exists");
        return;
    }
    if (!IsWithinReach(position)) {
        log::Error("Teleport: {} is {}", Describe(position), kOutOfReach);
        return;
    }
    std::optional<nav_detail::MeshPoint> placed = mesh_->Snap(position, kSnapExtents, NavWalker::Standing);
    if (!placed) {
        log::Error("Teleport: no mesh point near {}", Describe(position));
        return;
    }
    dtCrowdAgent* agent = crowd_->getEditableAgent(index);
    DtPoint at(placed->point);
    agent->corridor.reset(placed->poly, at.data());
    agent->boundary.reset();
    agent->partial = false;
    agent->topologyOptTime = 0;
    agent->nneis = 0;
    agent->ncorners = 0;
    agent->state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(agent->npos, at.data());
    Stop(index);
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.arrived = false;
    if (slot.requested) PlanWalk(index);
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
    int index = SlotOf(id);
    if (index < 0) {
        log::Error("SetParams for a navigation agent that no longer exists");
        return;
    }
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.params = Sanitized(params);
    dtCrowdAgentParams detourParams = ToDetour(slot.params);
    crowd_->updateAgentParameters(index, &detourParams);
}

float NavCrowd::RemainingDistance(int index) const {
    const Slot& slot = slots_[static_cast<std::size_t>(index)];
    const dtCrowdAgent* agent = crowd_->getAgent(index);
    Vec3 at = ToVec3(agent->npos);
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID || agent->ncorners == 0)
        return Distance(at, slot.reachable);
    // Along the corners the crowd steers by this frame, then straight on when the walk goes
    // on past them: never longer than the true walk, so the agent never stops early.
    float length = 0;
    Vec3 previous = at;
    for (int i = 0; i < agent->ncorners; ++i) {
        Vec3 corner = ToVec3(&agent->cornerVerts[3 * i]);
        length += Distance(previous, corner);
        previous = corner;
    }
    if (!(agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END))
        length += Distance(previous, slot.reachable);
    return length;
}

void NavCrowd::SteerAroundNeighboursOnly() {
    // The crowd's avoidance also shies away from the mesh's edges, so an agent whose goal lies
    // on an edge (a player standing by a wall) would creep towards it and hover short of it.
    // The baked mesh already keeps agents off the walls, so avoidance is needed only with
    // other agents about: the crowd found them during the last update.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (!slot.alive || !slot.params.obstacleAvoidance) continue;
        dtCrowdAgent* agent = crowd_->getEditableAgent(static_cast<int>(i));
        if (agent->nneis > 0) {
            agent->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        } else {
            agent->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        }
    }
}

void NavCrowd::Update(float dt) {
    if (!crowd_) return;
    if (dt == 0) return;
    if (!std::isfinite(dt) || dt < 0) {
        log::Error("Navigation crowd update with frame time {}; skipped", dt);
        return;
    }
    SteerAroundNeighboursOnly();
    crowd_->update(dt, nullptr);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.alive || !slot.requested) continue;
        int index = static_cast<int>(i);
        float arriveWithin = std::max(slot.params.stoppingDistance, kArrivalTolerance);
        if (!slot.arrived) {
            // The crowd has no stopping distance of its own: stop the agent here, at once.
            if (RemainingDistance(index) <= arriveWithin) {
                Stop(index);
                slot.arrived = true;
            }
        } else if (Distance(ToVec3(crowd_->getAgent(index)->npos), slot.reachable) >
                   arriveWithin + kResumeMargin) {
            // Pushed away by others, or the stopping distance shrank: walk back.
            PlanWalk(index);
        }
    }
}

Vec3 NavCrowd::Position(NavAgentId id) const {
    int index = SlotOf(id);
    return index < 0 ? Vec3{} : ToVec3(crowd_->getAgent(index)->npos);
}

Vec3 NavCrowd::Velocity(NavAgentId id) const {
    int index = SlotOf(id);
    return index < 0 ? Vec3{} : ToVec3(crowd_->getAgent(index)->vel);
}

bool NavCrowd::HasArrived(NavAgentId id) const {
    int index = SlotOf(id);
    if (index < 0) return false;
    const Slot& slot = slots_[static_cast<std::size_t>(index)];
    return slot.requested.has_value() && slot.arrived;
}

std::optional<Vec3> NavCrowd::Destination(NavAgentId id) const {
    int index = SlotOf(id);
    if (index < 0 || !slots_[static_cast<std::size_t>(index)].requested) return std::nullopt;
    return slots_[static_cast<std::size_t>(index)].reachable;
}

NavAgentParams NavCrowd::Params(NavAgentId id) const {
    int index = SlotOf(id);
    return index < 0 ? NavAgentParams{} : slots_[static_cast<std::size_t>(index)].params;
}

}  // namespace engine
