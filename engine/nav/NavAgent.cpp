/*
 * Ties a scene object to an agent that lives in the NavCrowd, of which the component holds only an
 * id. Activation attaches it to the world's NavScene and deactivation detaches it; in between,
 * each call looks the crowd up afresh and falls back to the object or the kept destination while
 * there is none. After a crowd step the agent's pose is copied onto the object. A second component
 * hands its settings to the same NavScene to request the bake.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/DetourVec.h"
#include "engine/nav/NavScene.h"
#include "engine/nav/TurnTowards.h"

namespace engine {
namespace {
// Null if the world has no NavScene, the scene has no crowd, or the id names no agent in it. A
// default id has generation 0, so an agent that never joined also gets null, and callers read null
// as "not joined".
NavCrowd* JoinedCrowd(const World& world, NavAgentId id) {
    NavScene* scene = world.TryService<NavScene>();
    NavCrowd* crowd = scene ? scene->Crowd() : nullptr;
    return crowd && crowd->IsValid(id) ? crowd : nullptr;
}
// The same bound the mesh queries apply, checked here too so that a point an agent could
// never use is refused before it is kept for later or put on the object.
bool Refused(const SceneObject& object, std::string_view operation, Vec3 point) {
    if (nav_detail::IsWithinReach(point)) return false;
    log::Error("{} of the navigation agent on {}: {} is {}", operation, object.Name(),
               nav_detail::Describe(point), nav_detail::kOutOfReach);
    return true;
}
}  // namespace

// Returns a copy of the base part alone, so later edits to the component's fields do not reach a
// copy already taken.
NavAgentParams NavAgent::Params() const {
    return *this;
}

bool NavAgent::SetDestination(Vec3 destination) {
    if (Refused(Object(), "SetDestination", destination)) return false;
    // Stored even when a crowd takes the request at once. A refused point returns earlier and
    // leaves the previous destination standing; before joining, true means only that the point was
    // kept.
    pendingDestination_ = destination;
    if (NavCrowd* crowd = JoinedCrowd(GetWorld(), id_)) return crowd->SetDestination(id_, destination);
    return true;
}

bool NavAgent::Warp(Vec3 position) {
    if (Refused(Object(), "Warp", position)) return false;
    if (NavCrowd* crowd = JoinedCrowd(GetWorld(), id_)) {
        crowd->Teleport(id_, position);
        // Reads the position back after the teleport, because the crowd may have settled the agent
        // somewhere other than the point asked for.
        Object().SetPosition(crowd->Position(id_));
    } else {
        Object().SetPosition(position);
    }
    // Records what the object reports rather than the value it was given, since setting a world
    // position under a parent can round it.
    writtenPosition_ = Object().Position();
    hasWritten_ = true;
    return true;
}

bool NavAgent::IsOnNavMesh() const {
    return JoinedCrowd(GetWorld(), id_) != nullptr;
}

Vec3 NavAgent::Velocity() const {
    NavCrowd* crowd = JoinedCrowd(GetWorld(), id_);
    return crowd ? crowd->Velocity(id_) : Vec3{};
}

bool NavAgent::HasArrived() const {
    NavCrowd* crowd = JoinedCrowd(GetWorld(), id_);
    // An agent that has not joined never counts as arrived, even with a destination waiting.
    return crowd && crowd->HasArrived(id_);
}

std::optional<Vec3> NavAgent::Destination() const {
    NavCrowd* crowd = JoinedCrowd(GetWorld(), id_);
    // Once joined, the crowd alone answers and the kept point is not consulted.
    return crowd ? crowd->Destination(id_) : pendingDestination_;
}

Vec3 NavAgent::NextPosition() const {
    NavCrowd* crowd = JoinedCrowd(GetWorld(), id_);
    return crowd ? crowd->Position(id_) : Object().Position();
}

void NavAgent::AfterCrowdUpdate(float dt) {
    // Leaves before the record below as well, so writtenPosition_ keeps its last value while the
    // flag is off.
    if (!updatePosition) return;
    NavCrowd* crowd = JoinedCrowd(GetWorld(), id_);
    SceneObject& object = Object();
    object.SetPosition(crowd->Position(id_));
    // Multiplying by dt makes angularSpeed a rate: 120 with a step of 0.02 allows 2.4 in this
    // step.
    object.SetRotation(TurnTowards(object.Rotation(), crowd->Velocity(id_), angularSpeed * dt));
    writtenPosition_ = object.Position();
    hasWritten_ = true;
}

void NavAgent::OnActivate() {
    if (NavScene* scene = GetWorld().TryService<NavScene>()) scene->Attach(*this);
}

void NavAgent::OnDeactivate() {
    // The service is looked up again because it may be absent by now, in which case there is
    // nothing to detach from.
    if (NavScene* scene = GetWorld().TryService<NavScene>()) scene->Detach(*this);
}

void NavAgent::Reflect(TypeBuilder<NavAgent>& type) {
    type.Base<Component>()
        .Field("speed", &NavAgentParams::speed)
        .Field("acceleration", &NavAgentParams::acceleration)
        .Field("angularSpeed", &NavAgentParams::angularSpeed)
        .Field("stoppingDistance", &NavAgentParams::stoppingDistance)
        .Field("radius", &NavAgentParams::radius)
        .Field("height", &NavAgentParams::height)
        .Field("obstacleAvoidance", &NavAgentParams::obstacleAvoidance)
        .Field("updatePosition", &NavAgent::updatePosition)
        .Operation("SetDestination", &NavAgent::SetDestination)
        .Operation("Warp", &NavAgent::Warp);
}

void NavMeshSurface::OnFirstFrame() {
    NavScene* scene = GetWorld().TryService<NavScene>();
    if (!scene) return;
    // The cast passes just the settings base, without the component around it.
    scene->RequestBake(static_cast<const NavBuildSettings&>(*this));
}

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& type) {
    type.Base<Component>()
        .Field("agentRadius", &NavBuildSettings::agentRadius)
        .Field("agentHeight", &NavBuildSettings::agentHeight)
        .Field("agentCrouchHeight", &NavBuildSettings::agentCrouchHeight)
        .Field("agentMaxClimb", &NavBuildSettings::agentMaxClimb)
        .Field("agentMaxSlopeDegrees", &NavBuildSettings::agentMaxSlopeDegrees)
        .Field("cellSize", &NavBuildSettings::cellSize)
        .Field("cellHeight", &NavBuildSettings::cellHeight);
}

void RegisterNavTypes() {
    Register<NavAgent>("NavAgent");
    Register<NavMeshSurface>("NavMeshSurface");
}

}  // namespace engine
