#pragma once
// The physics of the loaded scenes: the colliders, rigid bodies and character motors of active
// objects as bodies of one PhysicsWorld, and the step that keeps the two sides in agreement.
// The runtime owns one and calls Step once per fixed physics step, after OnPhysicsStep:
//   1. bodies follow their objects (code moves teleport static and dynamic bodies, kinematic
//      ones are swept), gathered forces and velocities are handed over;
//   2. every character motor simulates;
//   3. the world steps;
//   4. dynamic bodies write their poses back to their objects;
//   5. the step's trigger and collision events reach every component of both objects.
// Poses are written back before the events, so a callback that moves an object is never
// overwritten by the simulation.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class KinematicMotor;
class Rigidbody;

class PhysicsScene {
  public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    PhysicsWorld& Bodies() { return bodies_; }
    const PhysicsWorld& Bodies() const { return bodies_; }

    void Step(float dt);

    // The collider or motor component whose body this is, and its object (null when none).
    Component* OwnerOf(BodyId body) const;
    SceneObject* ObjectOf(BodyId body) const;
    // Active colliders, in the order they were activated (navigation bakes from these).
    std::vector<Collider*> ActiveColliders() const;

    // ---- Called by the components
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void Release(Collider& collider);
    void Rebuild(Collider& collider);
    void Attach(KinematicMotor& motor);
    void Detach(KinematicMotor& motor);
    void Adopt(KinematicMotor& motor);
    void Forget(KinematicMotor& motor);

  private:
    std::uint64_t UserIdOf(const Component& component);
    Component* ResolveUser(std::uint64_t userId) const;
    void CreateBody(Collider& collider);
    void SyncCollider(Collider& collider);
    void WriteBack(Collider& collider);
    void DeliverEvents();

    World& world_;
    PhysicsWorld bodies_;
    std::uint32_t worldId_ = 0;
    std::vector<Ref<Collider>> colliders_;      // active ones
    std::vector<Ref<KinematicMotor>> motors_;   // active ones
    std::vector<Ref<KinematicMotor>> adopted_;  // every motor that made a capsule here
};

}  // namespace engine
