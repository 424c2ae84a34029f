#include "engine/nav/NavScene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {
namespace {
// Room for the monsters of a chapter and whatever else walks; the crowd is sized once.
constexpr int kMaxCrowdAgents = 64;

// The voxel bake sees surfaces, not volumes: a box is a hollow shell to it, and a box taller
// than a crouching agent would hold a walkable floor inside. Layers this far apart through the
// box leave no gap inside tall enough for any agent, so the whole volume blocks.
constexpr float kSolidLayerSpacing = 0.4f;

// Horizontal layers (in the box's own frame) through the inside of a box, wound up.
void AppendInsideLayers(const SceneObject& object, Vec3 center, Vec3 half, std::vector<Vec3>& vertices,
                        std::vector<int>& indices) {
    const int gaps = static_cast<int>(std::ceil(2 * half.y / kSolidLayerSpacing));
    const Vec3 up = object.TransformPoint(center + Vec3::Up()) - object.TransformPoint(center);
    for (int k = 1; k < gaps; ++k) {
        const float y = -half.y + 2 * half.y * static_cast<float>(k) / static_cast<float>(gaps);
        const int base = static_cast<int>(vertices.size());
        for (Vec3 corner : {Vec3{-half.x, y, -half.z}, Vec3{half.x, y, -half.z}, Vec3{half.x, y, half.z},
                            Vec3{-half.x, y, half.z}})
            vertices.push_back(object.TransformPoint(center + corner));
        const bool upwards =
            Dot(Cross(vertices[base + 1] - vertices[base], vertices[base + 2] - vertices[base]), up) >= 0;
        const int b = upwards ? 1 : 3, d = upwards ? 3 : 1;
        indices.insert(indices.end(), {base, base + b, base + 2, base, base + 2, base + d});
    }
}

// A convex shape's box corners in world space, as twelve triangles wound outwards (tops up),
// and layers through its inside.
void AppendBox(const SceneObject& object, Vec3 center, Vec3 half, std::vector<Vec3>& vertices,
               std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        vertices.push_back(object.TransformPoint(center + corner));
    }
    static constexpr std::array<std::array<int, 4>, 6> kFaces{{
        {0, 1, 3, 2},
        {4, 5, 7, 6},
        {0, 1, 5, 4},
        {2, 3, 7, 6},
        {0, 2, 6, 4},
        {1, 3, 7, 5},
    }};
    const Vec3 middle = object.TransformPoint(center);
    for (const auto& f : kFaces) {
        for (const std::array<int, 3>& t :
             {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            Vec3 a = vertices[base + t[0]], b = vertices[base + t[1]], c = vertices[base + t[2]];
            const bool outwards = Dot(Cross(b - a, c - a), (a + b + c) * (1.0f / 3.0f) - middle) >= 0;
            indices.push_back(base + t[0]);
            indices.push_back(base + (outwards ? t[1] : t[2]));
            indices.push_back(base + (outwards ? t[2] : t[1]));
        }
    }
    AppendInsideLayers(object, center, half, vertices, indices);
}

void AppendCollider(const Collider& collider, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    const SceneObject& object = collider.Object();
    const ShapeDesc shape = collider.Shape();
    switch (shape.kind) {
        case ShapeKind::Box:
            AppendBox(object, shape.center, shape.halfExtents, vertices, indices);
            break;
        // Round shapes walk like their bounding boxes; level floors are boxes and meshes.
        case ShapeKind::Sphere:
            AppendBox(object, shape.center, Vec3{1, 1, 1} * shape.radius, vertices, indices);
            break;
        case ShapeKind::Capsule:
            // The height is halved with no radius added, so it has to include the round ends for
            // the box to enclose the capsule.
            AppendBox(object, shape.center, Vec3{shape.radius, shape.height * 0.5f, shape.radius}, vertices,
                      indices);
            break;
        case ShapeKind::TriangleMesh: {
            const int base = static_cast<int>(vertices.size());
            const int count = static_cast<int>(shape.vertices.size());
            for (Vec3 v : shape.vertices)
                vertices.push_back(object.TransformPoint(v + shape.center));
            for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
                const int a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
                // Checked before base is added: a bad index would otherwise reach another
                // collider's vertices or run past the array.
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
                indices.insert(indices.end(), {base + a, base + b, base + c});
            }
            break;
        }
    }
}

// The level's solids as they stand: floors and ramps become the walkable surface, furniture and
// walls stand in it as obstacles (their tops out of a floor agent's climb). Triggers are not
// in the way, bodies that move are not where they will be, and a door is open by the time it
// matters.
bool TakesPartInBake(const Collider& collider) {
    return !collider.isTrigger && collider.IsStatic() && !collider.opensInPlay;
}

bool SameParams(const NavAgentParams& a, const NavAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.speed == b.speed &&
           a.acceleration == b.acceleration && a.angularSpeed == b.angularSpeed &&
           a.stoppingDistance == b.stoppingDistance && a.obstacleAvoidance == b.obstacleAvoidance;
}
}  // namespace

NavScene::NavScene(World& world, PhysicsScene& physics) : world_(world), physics_(physics) {}

NavScene::~NavScene() = default;

void NavScene::CollectWalkableTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    for (const Collider* collider : physics_.ActiveColliders()) {
        if (TakesPartInBake(*collider)) AppendCollider(*collider, vertices, indices);
    }
}

// On failure there is neither mesh nor crowd, but the agents stay in agents_, so the next bake
// that succeeds takes them in.
bool NavScene::Bake(const NavBuildSettings& settings) {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    CollectWalkableTriangles(vertices, indices);
    crowd_.reset();
    mesh_.reset();
    // These ids belong to the crowd just dropped; left in place, one could match a different agent
    // in the new crowd.
    for (auto& ref : agents_) {
        if (NavAgent* agent = ref.Get()) agent->id_ = {};
    }
    if (indices.empty()) {
        log::Error("Navigation: no walkable collider in the loaded scenes; agents stay where they are");
        return false;
    }
    mesh_ = NavMesh::Bake(vertices, indices, settings);
    if (!mesh_) {
        log::Error("Navigation: the bake of {} walkable triangles failed; agents stay where they are",
                   indices.size() / 3);
        return false;
    }
    crowd_.emplace(*mesh_, kMaxCrowdAgents);
    for (auto& ref : std::vector<Ref<NavAgent>>(agents_)) {
        if (NavAgent* agent = ref.Get()) Join(*agent);
    }
    return true;
}

// Only stores the settings for the next Step with a positive dt. A second request before then
// replaces the first, so one bake serves both.
void NavScene::RequestBake(const NavBuildSettings& settings) {
    requested_ = settings;
}

// Records the list as it compares, so a change is reported once. Order counts as well as content,
// and everLooked_ makes the first call report a change even with no scene loaded.
bool NavScene::ScenesChanged() {
    std::vector<const Scene*> loaded;
    for (Scene* scene : world_.LoadedScenes())
        loaded.push_back(scene);
    if (everLooked_ && loaded == bakedScenes_) return false;
    everLooked_ = true;
    bakedScenes_ = std::move(loaded);
    return true;
}

void NavScene::Attach(NavAgent& agent) {
    if (std::none_of(agents_.begin(), agents_.end(),
                     [&](const Ref<NavAgent>& r) { return r.Get() == &agent; }))
        agents_.push_back(Ref<NavAgent>(&agent));
    // Without a crowd the agent just waits in agents_ until Bake joins it.
    if (crowd_) Join(agent);
}

void NavScene::Detach(NavAgent& agent) {
    if (crowd_ && crowd_->IsValid(agent.id_)) crowd_->Remove(agent.id_);
    agent.id_ = {};
    std::erase_if(agents_, [&](const Ref<NavAgent>& r) { return r.Get() == &agent || r == nullptr; });
}

// Needs crowd_ to exist. Clearing hasWritten_ keeps Step from comparing the object with a position
// written before this join and teleporting the agent for it. The pending destination is set again
// because a new crowd knows nothing of it.
void NavScene::Join(NavAgent& agent) {
    agent.id_ = crowd_->Add(agent.Object().Position(), agent.Params());
    agent.hasWritten_ = false;
    if (agent.pendingDestination_ && crowd_->IsValid(agent.id_))
        crowd_->SetDestination(agent.id_, *agent.pendingDestination_);
}

void NavScene::Step(float dt) {
    // Returns before anything is consumed, so a request or a scene change is still there for the
    // next real step.
    if (dt <= 0) return;
    // Asked even when a request is waiting: the requested bake then also settles the scene change.
    // Otherwise the next step would bake again with default settings over the requested ones.
    const bool changed = ScenesChanged();
    if (requested_) {
        NavBuildSettings settings = *requested_;
        // Cleared before the bake, so a failing request is not tried again on every step.
        requested_.reset();
        Bake(settings);
    } else if (changed) {
        // Agents that went away with their scene must not make a level without navigation bake.
        std::erase_if(agents_, [](const Ref<NavAgent>& r) { return r == nullptr; });
        if (!agents_.empty() || world_.FindFirst<NavMeshSurface>()) {
            Bake(NavBuildSettings{});
        } else {
            crowd_.reset();  // a level without navigation: let the last one's mesh go
            mesh_.reset();
        }
    }
    if (!crowd_) return;

    // Both loops run over a copy, so agents may attach or detach meanwhile; each Ref is resolved
    // again before use.
    const std::vector<Ref<NavAgent>> agents = agents_;
    for (const auto& ref : agents) {
        NavAgent* agent = ref.Get();
        if (!agent) continue;
        // The crowd did not take this agent earlier, so it is tried again each step. Join hands
        // over position and parameters, leaving nothing more to do here.
        if (!crowd_->IsValid(agent->id_)) {
            Join(*agent);
            continue;
        }
        const SceneObject& object = agent->Object();
        // A position other than the one the agent last wrote means something else moved the
        // object: written at (2, 0, 3) and found at (9, 0, 3), the crowd agent jumps to (9, 0, 3).
        if (agent->updatePosition && agent->hasWritten_ && !(object.Position() == agent->writtenPosition_))
            crowd_->Teleport(agent->id_, object.Position());
        const NavAgentParams params = agent->Params();
        if (!SameParams(params, crowd_->Params(agent->id_))) crowd_->SetParams(agent->id_, params);
    }
    crowd_->Update(dt);
    for (const auto& ref : agents) {
        if (NavAgent* agent = ref.Get(); agent && crowd_->IsValid(agent->id_)) agent->AfterCrowdUpdate(dt);
    }
}

}  // namespace engine
