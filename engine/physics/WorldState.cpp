#include "engine/physics/WorldState.h"

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldQueries.h"

namespace engine::bullet {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const BodySlot* a = state_.SlotOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const BodySlot* b = state_.SlotOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return true;
    return state_.ShouldPair(*a, *b);
}

bool PairDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    if (!btCollisionDispatcher::needsCollision(body0, body1)) return false;
    const BodySlot* a = state_.SlotOf(body0);
    const BodySlot* b = state_.SlotOf(body1);
    // Manifolds nobody reads are not worth Bullet's narrowphase.
    if (a && b && !WorldState::ContactsFromSolver(*a, *b)) return false;
    ++state_.counts.narrowphasePairs;
    return true;
}

WorldState::WorldState() {
    // One fixed threshold for how long a contact is kept, whatever the size of the shapes, so
    // "touching" means the same for a hand as for a wall.
    dispatcher.setDispatcherFlags(dispatcher.getDispatcherFlags() &
                                  ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(gravity);
    // Static colliders are refreshed when code moves them, not every step.
    world.setForceUpdateAllAabbs(false);
    layerMasks.fill(~0u);
}

WorldState::~WorldState() {
    // Bullet's world still walks its objects when it is destroyed; they must be gone first.
    for (BodySlot& slot : slots) {
        if (slot.inWorld) world.removeRigidBody(slot.body.get());
    }
}

BodySlot* WorldState::Find(BodyId id) {
    if (id.generation == 0 || id.index >= slots.size()) return nullptr;
    BodySlot& slot = slots[id.index];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

const BodySlot* WorldState::Find(BodyId id) const {
    return const_cast<WorldState*>(this)->Find(id);
}

BodyId WorldState::IdOf(const btCollisionObject* object) {
    return {static_cast<std::uint32_t>(object->getUserIndex()),
            static_cast<std::uint32_t>(object->getUserIndex2())};
}

const BodySlot* WorldState::SlotOf(const btCollisionObject* object) const {
    if (!object || object->getUserIndex() < 0) return nullptr;
    const BodySlot* slot = Find(IdOf(object));
    return slot && slot->body.get() == object ? slot : nullptr;
}

bool WorldState::ShouldPair(const BodySlot& a, const BodySlot& b) const {
    if (!LayersCollide(a.layer, b.layer)) return false;
    bool aInert = a.IsStatic() && !a.trigger, bInert = b.IsStatic() && !b.trigger;
    return !(aInert && bInert);
}

bool WorldState::ContactsFromSolver(const BodySlot& a, const BodySlot& b) {
    return !a.trigger && !b.trigger && (a.IsDynamic() || b.IsDynamic());
}

void WorldState::Insert(BodySlot& slot) {
    btRigidBody& body = *slot.body;
    // Mass first: Bullet's setMassProps rewrites the static flag, the flags below decide it.
    if (slot.IsDynamic()) {
        body.setMassProps(slot.mass, slot.localInertia);
    } else {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (slot.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else if (!slot.IsDynamic()) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    if (!slot.enabled) return;

    world.addRigidBody(&body);
    slot.inWorld = true;
    if (slot.IsDynamic()) {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    } else if (slot.kinematic || slot.trigger) {
        // Kinematic bodies are moved by code, and a static trigger must keep testing what
        // enters it; Bullet skips pairs in which both sides sleep.
        body.forceActivationState(DISABLE_DEACTIVATION);
    }
    // Static solids keep the sleeping state Bullet gives them: there is nothing to simulate.
}

void RestingWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void WorldState::Extract(BodySlot& slot) {
    if (!slot.inWorld) return;
    world.removeRigidBody(slot.body.get());
    slot.inWorld = false;
}

void WorldState::Refresh(BodySlot& slot) {
    Extract(slot);
    Insert(slot);
}

bool WorldState::StirredSinceLastLook() {
    lookScratch.clear();
    for (const BodySlot& slot : slots) {
        if (!slot.alive || !slot.inWorld) continue;
        const btRigidBody& body = *slot.body;
        // A static body is always "asleep" to Bullet; a kinematic body or trigger always awake,
        // so their poses tell whether they moved. A dynamic body moves only while awake.
        const bool awake = slot.IsDynamic() && body.isActive();
        lookScratch.push_back({&body, body.getBroadphaseHandle(), body.getWorldTransform(), awake, slot.mass,
                               slot.kinematic, slot.trigger, slot.layer, slot.userId});
    }
    const int pairCount = broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    const bool anyAwake =
        std::any_of(lookScratch.begin(), lookScratch.end(), [](const BodyLook& look) { return look.awake; });
    const bool stirred =
        anyAwake || pairCount != lastPairCount || layerMasks != lastLayerMasks || lookScratch != lastLook;
    std::swap(lastLook, lookScratch);
    lastPairCount = pairCount;
    lastLayerMasks = layerMasks;
    return stirred;
}

void WorldState::CollectTouchingPairs(std::vector<TouchingPair>& out) {
    out.clear();
    // Walk the broadphase pairs rather than the solver's contact caches: a cache exists only
    // once two shapes' boxes overlap, yet a capsule standing a skin away still touches.
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        auto* bodyA = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* bodyB = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const BodySlot* a = SlotOf(bodyA);
        const BodySlot* b = SlotOf(bodyB);
        if (!a || !b) continue;
        bool trigger = a->trigger || b->trigger;
        if (!trigger && a->IsStatic() && b->IsStatic()) continue;
        // A trigger needs real overlap; solids that rest against each other count as touching.
        float limit = trigger ? 0.0f : PhysicsWorld::kTouchDistance;

        TouchingPair touching{IdOf(bodyA), IdOf(bodyB), a->userId, b->userId, trigger, {}, {}};
        if (!ContactsFromSolver(*a, *b)) {
            ++counts.freshPairContacts;
            auto fresh = TouchOf(*this, *bodyA, *bodyB, limit);
            if (!fresh) continue;
            touching.point = fresh->point;
            touching.normal = fresh->normal;
        } else {
            // The solver keeps dynamic bodies out of each other; its contacts are current.
            if (!pair.m_algorithm) continue;
            manifoldScratch.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifoldScratch);
            const btManifoldPoint* deepest = nullptr;
            bool firstIsA = true;
            for (int m = 0; m < manifoldScratch.size(); ++m) {
                const btPersistentManifold* manifold = manifoldScratch[m];
                for (int j = 0; j < manifold->getNumContacts(); ++j) {
                    const btManifoldPoint& point = manifold->getContactPoint(j);
                    if (!deepest || point.getDistance() < deepest->getDistance()) {
                        deepest = &point;
                        firstIsA = manifold->getBody0() == bodyA;
                    }
                }
            }
            if (!deepest || deepest->getDistance() > limit) continue;
            touching.point =
                FromBt(firstIsA ? deepest->getPositionWorldOnB() : deepest->getPositionWorldOnA());
            touching.normal = FromBt(firstIsA ? deepest->m_normalWorldOnB : -deepest->m_normalWorldOnB);
        }
        out.push_back(touching);
    }
    // The tracker counts a pair listed twice once.
    for (const TouchingPair& noted : notedTouches_) {
        if (Find(noted.a) && Find(noted.b)) out.push_back(noted);
    }
    notedTouches_.clear();
}

void WorldState::NoteTouch(const BodySlot& a, const BodySlot& b, Vec3 point, Vec3 normal) {
    notedTouches_.push_back(
        {IdOf(a.body.get()), IdOf(b.body.get()), a.userId, b.userId, false, point, normal});
}

void WorldState::ForgetContacts(BodySlot& slot) {
    if (!slot.inWorld) return;
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(slot.body->getBroadphaseHandle(), &dispatcher);
}

}  // namespace engine::bullet
