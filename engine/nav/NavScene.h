#pragma once
// Navigation of the loaded scenes: the mesh baked from their static solid colliders and the crowd
// of NavAgent components on it. The runtime calls Step once per fixed physics step, before the
// physics scene, so the bodies of agent-moved objects are swept to their new places at once.
//
// A bake happens on the first step after the set of loaded scenes changed, when the scenes hold
// a NavMeshSurface or a NavAgent; a NavMeshSurface's first frame asks for one too (with its own
// settings). Agents that exist before the bake join the crowd right after it.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavAgent;
class PhysicsScene;

class NavScene {
  public:
    NavScene(World& world, PhysicsScene& physics);
    ~NavScene();
    NavScene(const NavScene&) = delete;
    NavScene& operator=(const NavScene&) = delete;

    void Step(float dt);
    // Bakes now from the active static solid colliders; false (logged) when nothing walkable came out.
    bool Bake(const NavBuildSettings& settings);
    void RequestBake(const NavBuildSettings& settings);

    const NavMesh* Mesh() const { return mesh_ ? &*mesh_ : nullptr; }
    NavCrowd* Crowd() { return crowd_ ? &*crowd_ : nullptr; }

    // World-space triangles of every active collider the bake takes, walkable faces winding up.
    void CollectWalkableTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

    // ---- Called by NavAgent
    void Attach(NavAgent& agent);
    void Detach(NavAgent& agent);

  private:
    bool ScenesChanged();
    void Join(NavAgent& agent);

    World& world_;
    PhysicsScene& physics_;
    std::optional<NavMesh> mesh_;
    std::optional<NavCrowd> crowd_;
    std::optional<NavBuildSettings> requested_;
    std::vector<const Scene*> bakedScenes_;
    bool everLooked_ = false;
    std::vector<Ref<NavAgent>> agents_;
};

}  // namespace engine
