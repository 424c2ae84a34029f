#pragma once
// The Bullet side of a PhysicsWorld: the dynamics world, the body slots behind the handles and
// the pair filter. Internal to the physics module (the character motor queries it directly).

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BodyShape.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/QueryCounts.h"

namespace engine::bullet {

struct BodySlot {
    std::uint32_t generation = 1;
    bool alive = false;
    BodyShape shape;
    std::unique_ptr<btRigidBody> body;
    float mass = 0;
    btVector3 localInertia{0, 0, 0};
    bool kinematic = false, trigger = false, enabled = true, inWorld = false;
    int layer = 0;
    std::uint64_t userId = 0;

    bool IsDynamic() const { return mass > 0 && !kinematic; }
    bool IsStatic() const { return mass <= 0 && !kinematic; }
};

class WorldState;

// Decides which body pairs the broadphase hands to the narrowphase: the layer matrix, and no
// pair of two static solids, which could neither move nor report anything.
class PairFilter final : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const WorldState& state) : state_(state) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  private:
    const WorldState& state_;
};

// Bullet's dispatcher, handing its narrowphase only the pairs whose contacts come from it (see
// WorldState::ContactsFromSolver), and counting them.
class PairDispatcher final : public btCollisionDispatcher {
  public:
    PairDispatcher(btCollisionConfiguration* configuration, const WorldState& state)
        : btCollisionDispatcher(configuration), state_(state) {}
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

  private:
    const WorldState& state_;
};

// Bullet's dynamics world, but a sleeping body is not integrated: Bullet zeroes its velocities
// when it falls asleep and moves it only once woken, yet would damp and predict it every step.
class RestingWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

class WorldState {
  public:
    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    BodySlot* Find(BodyId id);
    const BodySlot* Find(BodyId id) const;
    // The live slot behind a Bullet object of this world, or null for anything else.
    const BodySlot* SlotOf(const btCollisionObject* object) const;
    static BodyId IdOf(const btCollisionObject* object);

    bool LayersCollide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }
    bool ShouldPair(const BodySlot& a, const BodySlot& b) const;
    // Whether the contacts of a pair come from Bullet's solver: only a solid pair with a dynamic
    // body, which the solver keeps apart. Every other pair (triggers, kinematic and static
    // bodies) is worked out afresh after the step, because cached contacts follow such bodies
    // rigidly: a body that passed through would still look deep inside.
    static bool ContactsFromSolver(const BodySlot& a, const BodySlot& b);

    // Applies the slot's flags to its Bullet body and puts it into the world when enabled.
    void Insert(BodySlot& slot);
    void Extract(BodySlot& slot);
    // Re-inserts the body so the broadphase filters its pairs again after a flag change.
    void Refresh(BodySlot& slot);

    // Body pairs touching after the last step, as the contact tracker wants them, with the
    // pairs that met during the step (NoteTouch) though they may stand apart by its end.
    void CollectTouchingPairs(std::vector<TouchingPair>& out);
    // Two solids met before the coming step: a character motor pushed out of a body that
    // moved into it. The motor then walks on, maybe out of touching distance; both bodies
    // still hear of the touch. `normal` points from b towards a, `point` lies on b.
    void NoteTouch(const BodySlot& a, const BodySlot& b, Vec3 point, Vec3 normal);
    bool HasNotedTouches() const { return !notedTouches_.empty(); }
    // Whether anything that decides which pairs touch changed since the last call: a body
    // awake, moved, added, removed or given other flags, or the layer matrix. A world whose
    // bodies all rest finds its touching pairs as they were.
    bool StirredSinceLastLook();
    // Drops the cached contacts of a body that jumped, so none survive from where it was.
    void ForgetContacts(BodySlot& slot);

    // Queries are const; what they tally is not part of the world's state.
    mutable PhysicsQueryCounts counts;
    btDefaultCollisionConfiguration configuration;
    PairDispatcher dispatcher{&configuration, *this};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    RestingWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter{*this};

    std::vector<BodySlot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    std::array<std::uint32_t, kPhysicsLayerCount> layerMasks;
    btVector3 gravity{0, -9.81f, 0};

    ContactTracker tracker;
    std::vector<TouchingPair> touchingScratch;
    // What StirredSinceLastLook compares with: each body in the world as the last step left it.
    struct BodyLook {
        const btCollisionObject* body;
        const btBroadphaseProxy* proxy;
        btTransform pose;
        bool awake;
        float mass;
        bool kinematic, trigger;
        int layer;
        std::uint64_t userId;
        bool operator==(const BodyLook& o) const {
            return body == o.body && proxy == o.proxy && pose == o.pose && awake == o.awake &&
                   mass == o.mass && kinematic == o.kinematic && trigger == o.trigger && layer == o.layer &&
                   userId == o.userId;
        }
    };
    std::vector<BodyLook> lastLook, lookScratch;
    std::array<std::uint32_t, kPhysicsLayerCount> lastLayerMasks{};
    int lastPairCount = -1;
    btManifoldArray manifoldScratch;
    std::vector<ContactEvent> events;

  private:
    std::vector<TouchingPair> notedTouches_;
};

}  // namespace engine::bullet
