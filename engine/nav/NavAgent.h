#pragma once
// Walks its object over the navigation mesh towards a destination, turning it to face where it
// goes. The agent moves once per physics step; while `updatePosition` is off it keeps walking
// on the mesh but leaves the object where it is. Code that moves the object while the flag is
// on takes the agent along (a teleport).

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/nav/NavAgentId.h"
#include "engine/nav/NavAgentParams.h"
#include "engine/nav/NavBuildSettings.h"

namespace engine {

// Its walking settings are the crowd's own (NavAgentParams), set by the designer field by field.
class NavAgent final : public Component, public NavAgentParams {
  public:
    bool updatePosition = true;

    // Kept until the agent is on a mesh when called before the bake. False, with an error
    // line, for a point that is not finite or lies beyond any level.
    bool SetDestination(Vec3 destination);
    // Puts the agent (and its object) on the mesh point nearest `position`, at rest. False,
    // with an error line and nothing moved, for a point that is not finite or beyond any level.
    bool Warp(Vec3 position);
    void Teleport(Vec3 position) { Warp(position); }

    bool IsOnNavMesh() const;
    Vec3 Velocity() const;
    bool HasArrived() const;
    std::optional<Vec3> Destination() const;
    // Where the agent stands on the mesh (the object's position until it joins).
    Vec3 NextPosition() const;

    void OnActivate() override;
    void OnDeactivate() override;

    static void Reflect(TypeBuilder<NavAgent>& type);

  private:
    friend class NavScene;
    NavAgentParams Params() const;
    void AfterCrowdUpdate(float dt);

    NavAgentId id_;
    std::optional<Vec3> pendingDestination_;
    Vec3 writtenPosition_;
    bool hasWritten_ = false;
};

// Asks for a bake of the scene's walkable colliders on its first frame, with its settings: the
// designer sets the agent's size and the cells', the rest keep the baker's defaults.
class NavMeshSurface final : public Component, public NavBuildSettings {
  public:
    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<NavMeshSurface>& type);
};

void RegisterNavTypes();

}  // namespace engine
