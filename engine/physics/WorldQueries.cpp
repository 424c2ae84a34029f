#include "engine/physics/WorldQueries.h"

#include "engine/physics/BulletConvert.h"

namespace engine::bullet {
namespace {

const BodySlot* Accepted(const WorldState& state, const btBroadphaseProxy* proxy, const BodyFilter& accept) {
    const BodySlot* slot = state.SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return slot && accept(*slot) ? slot : nullptr;
}

struct CandidateCollector final : btBroadphaseAabbCallback {
    const WorldState& state;
    const btCollisionObject* query;
    const BodyFilter& accept;
    std::vector<btCollisionObject*> candidates;

    CandidateCollector(const WorldState& s, const btCollisionObject* q, const BodyFilter& a)
        : state(s), query(q), accept(a) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object != query && Accepted(state, proxy, accept)) candidates.push_back(object);
        return true;
    }
};

struct ClosestContact final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query;
    bool found = false;
    BodyContact best;

    explicit ClosestContact(const btCollisionObject* q, float maxSeparation) : query(q) {
        m_closestDistanceThreshold = maxSeparation;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float separation = point.getDistance();
        if (separation > m_closestDistanceThreshold || (found && separation >= best.separation)) return 0;
        // Bullet's normal points from the second object to the first; ours towards the query.
        bool queryIsFirst = wrap0->getCollisionObject() == query;
        best.normal = FromBt(queryIsFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
        best.point = FromBt(queryIsFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
        best.separation = separation;
        found = true;
        return 0;
    }
};

struct FilteredSweep final : btCollisionWorld::ClosestConvexResultCallback {
    const WorldState& state;
    const BodyFilter& accept;

    FilteredSweep(const WorldState& s, const BodyFilter& a, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), state(s), accept(a) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepted(state, proxy, accept); }
};

struct FilteredRay final : btCollisionWorld::ClosestRayResultCallback {
    const WorldState& state;
    const BodyFilter& accept;

    FilteredRay(const WorldState& s, const BodyFilter& a, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), state(s), accept(a) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepted(state, proxy, accept); }
};

// The normal of a hit, as a unit vector facing against the motion that found it.
Vec3 FacingNormal(const btVector3& raw, Vec3 motion) {
    Vec3 normal = FromBt(raw).Normalized();
    return Dot(normal, motion) > 0 ? -normal : normal;
}

}  // namespace

void ContactsOf(WorldState& state, btCollisionObject& query, float maxSeparation, const BodyFilter& accept,
                std::vector<BodyContact>& out) {
    btVector3 low, high;
    query.getCollisionShape()->getAabb(query.getWorldTransform(), low, high);
    btVector3 grow(maxSeparation, maxSeparation, maxSeparation);
    CandidateCollector collector(state, &query, accept);
    state.broadphase.aabbTest(low - grow, high + grow, collector);
    for (btCollisionObject* other : collector.candidates) {
        ClosestContact contact(&query, maxSeparation);
        state.world.contactPairTest(&query, other, contact);
        if (!contact.found) continue;
        const BodySlot* slot = state.SlotOf(other);
        contact.best.body = WorldState::IdOf(other);
        contact.best.userId = slot->userId;
        out.push_back(contact.best);
    }
}

std::optional<SweepHit> Sweep(const WorldState& state, const btConvexShape& shape, const btTransform& from,
                              Vec3 displacement, const BodyFilter& accept) {
    float length = displacement.Length();
    if (length <= 1e-7f) return std::nullopt;
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(displacement));
    FilteredSweep callback(state, accept, from.getOrigin(), to.getOrigin());
    state.world.convexSweepTest(&shape, from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    SweepHit hit;
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FacingNormal(callback.m_hitNormalWorld, displacement);
    hit.body = WorldState::IdOf(callback.m_hitCollisionObject);
    return hit;
}

std::optional<RayHit> CastRay(const WorldState& state, Vec3 origin, Vec3 direction, float length,
                              const BodyFilter& accept) {
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * length);
    FilteredRay callback(state, accept, from, to);
    state.world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    const BodySlot* slot = state.SlotOf(callback.m_collisionObject);
    if (!slot) return std::nullopt;
    RayHit hit;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FacingNormal(callback.m_hitNormalWorld, direction);
    hit.distance = callback.m_closestHitFraction * length;
    hit.body = WorldState::IdOf(callback.m_collisionObject);
    hit.userId = slot->userId;
    return hit;
}

}  // namespace engine::bullet
