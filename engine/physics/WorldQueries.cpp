/*
 * Answers contact, sweep and ray questions in two stages. The broadphase tree, or a list gathered
 * from it earlier, names the bodies whose boxes the query can reach, and the caller's filter drops
 * those it does not want. Each body left is then tested with the closed forms for rounded shapes
 * where they apply, and by Bullet where they give no verdict. The callback objects live on the
 * stack of one query and only refer to the world state, the filter and the output. The queries
 * over a gathered list use poses and shapes copied at that time, so the bodies must stay where
 * they were in between.
 */
#include "engine/physics/WorldQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"

namespace engine::bullet {
namespace {

// Null both for an object without a live slot and for a body the filter refuses. The slot is
// looked up first, so the filter never sees an unknown object.
const BodySlot* Accepted(const WorldState& state, const btBroadphaseProxy* proxy, const BodyFilter& accept) {
    const BodySlot* slot = state.SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return slot && accept(*slot) ? slot : nullptr;
}

// Two boxes meet when their ranges overlap on all three axes. The comparisons are inclusive, so
// boxes that share only a face still count and the closer test decides.
bool BoxesMeet(const btVector3& lowA, const btVector3& highA, const btVector3& lowB, const btVector3& highB) {
    return lowA.x() <= highB.x() && lowB.x() <= highA.x() && lowA.y() <= highB.y() && lowB.y() <= highA.y() &&
           lowA.z() <= highB.z() && lowB.z() <= highA.z();
}

struct CandidateCollector final : btBroadphaseAabbCallback {
    const WorldState& state;
    const btCollisionObject* except;
    const BodyFilter& accept;
    std::vector<Nearby>& out;

    CandidateCollector(const WorldState& s, const btCollisionObject* e, const BodyFilter& a,
                       std::vector<Nearby>& o)
        : state(s), except(e), accept(a), out(o) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The excepted object is skipped by address, which keeps a query from finding itself.
        if (object == except || !Accepted(state, proxy, accept)) return true;
        const btTransform& pose = object->getWorldTransform();
        // Pose, rounded shape and box are copied here, while the object stays a live pointer. An
        // exact test later reads the copy and Bullet reads the object, so the two agree only as
        // long as the body has not moved.
        out.push_back({object, WorldState::IdOf(object), pose,
                       RoundedShapeOf(*object->getCollisionShape(), pose), proxy->m_aabbMin,
                       proxy->m_aabbMax});
        return true;
    }
};

// Bullet's answer for a pair of shapes without an exact test of their own.
struct ClosestContact final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* first;
    bool found = false;
    // Holds a meaningful value only once `found` is set.
    PairTouch best;

    ClosestContact(const btCollisionObject* a, float maxSeparation) : first(a) {
        // The threshold lets Bullet report points that are still apart by up to this much, not
        // just overlaps.
        m_closestDistanceThreshold = maxSeparation;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float separation = point.getDistance();
        // Keeps the smallest separation, where deeper overlap is more negative. With a limit of
        // 0.05, points at 0.02, -0.01 and 0 leave -0.01; on a tie the earlier point stays.
        if (separation > m_closestDistanceThreshold || (found && separation >= best.separation)) return 0;
        // Bullet's normal points from its second object to its first; ours from b to a.
        bool firstIsA = wrap0->getCollisionObject() == first;
        best.normal = FromBt(firstIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
        // When Bullet has swapped the pair, its A is our b, so the point on b's surface is taken
        // from the other side.
        best.point = FromBt(firstIsA ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
        best.separation = separation;
        found = true;
        return 0;
    }
};

std::optional<PairTouch> TouchOfShapes(WorldState& state, btCollisionObject& a,
                                       const std::optional<RoundedShape>& shapeA, btCollisionObject& b,
                                       const std::optional<RoundedShape>& shapeB, float maxSeparation) {
    if (shapeA && shapeB) {
        // No contact here means the exact test has no verdict, because the cores touch or both
        // shapes are boxes, and the pair goes on to Bullet.
        if (auto contact = ContactOf(*shapeA, *shapeB)) {
            ++state.counts.exactPairTests;
            // Too far apart is a final answer, so Bullet is not asked again.
            if (contact->separation > maxSeparation) return std::nullopt;
            return PairTouch{contact->separation, contact->pointOnB, contact->normal};
        }
    }
    ++state.counts.generalPairTests;
    ClosestContact contact(&a, maxSeparation);
    state.world.contactPairTest(&a, &b, contact);
    if (!contact.found) return std::nullopt;
    return contact.best;
}

void AddContact(WorldState& state, btCollisionObject& query, const std::optional<RoundedShape>& queryShape,
                const Nearby& other, float maxSeparation, std::vector<BodyContact>& out) {
    ++state.counts.pairCandidates;
    auto touch = TouchOfShapes(state, query, queryShape, *other.object, other.shape, maxSeparation);
    if (!touch) return;
    // The slot is read without a check: candidates had one when they were gathered, and the body
    // must still own it now.
    const BodySlot* slot = state.SlotOf(other.object);
    out.push_back(
        {WorldState::IdOf(other.object), slot->userId, touch->point, touch->normal, touch->separation});
}

// The closest hit of one sweep over the candidates it is shown: each of simple shape is swept
// exactly, the rest through Bullet's continuous convex cast.
class SweepSearch {
  public:
    SweepSearch(const WorldState& state, const btConvexShape& shape, const btTransform& from,
                Vec3 displacement)
        : state_(state),
          shape_(shape),
          from_(from),
          to_(from),
          motion_(displacement),
          moving_(RoundedShapeOf(shape, from)) {
        to_.setOrigin(from.getOrigin() + ToBt(displacement));
    }

    // Nothing can come before fraction 0, so the search may stop there.
    bool Done() const { return bestFraction_ == 0; }

    void Consider(const btCollisionObject& object, const std::optional<RoundedShape>& objectShape) {
        ++state_.counts.pairCandidates;
        if (moving_ && objectShape) {
            ShapeSweep sweep = SweepOf(*moving_, motion_, *objectShape);
            if (sweep.outcome != ShapeSweep::Outcome::Undecided) {
                // Counted only when the exact sweep gave a verdict; an undecided pair is counted
                // as a general test below.
                ++state_.counts.exactPairTests;
                // The comparison is strict, so of two bodies hit at the same fraction the one
                // considered first is kept.
                if (sweep.outcome == ShapeSweep::Outcome::Hit && sweep.fraction < bestFraction_)
                    Take(object, sweep.fraction, sweep.normal, sweep.point);
                // An exact miss is as final as a hit and does not fall through to Bullet.
                return;
            }
        }
        ++state_.counts.generalPairTests;
        btCollisionWorld::ClosestConvexResultCallback result(from_.getOrigin(), to_.getOrigin());
        result.m_closestHitFraction = bestFraction_;
        auto& other = const_cast<btCollisionObject&>(object);  // Bullet's query only reads it
        btCollisionWorld::objectQuerySingle(&shape_, from_, to_, &other, other.getCollisionShape(),
                                            other.getWorldTransform(), result, 0);
        if (result.hasHit())
            Take(object, result.m_closestHitFraction, FromBt(result.m_hitNormalWorld),
                 FromBt(result.m_hitPointWorld));
    }

    std::optional<SweepHit> Result() const;

    const btTransform& From() const { return from_; }
    const btTransform& To() const { return to_; }

  private:
    void Take(const btCollisionObject& object, float fraction, Vec3 normal, Vec3 point) {
        bestFraction_ = fraction;
        bestObject_ = &object;
        bestNormal_ = normal;
        bestPoint_ = point;
    }

    const WorldState& state_;
    const btConvexShape& shape_;
    btTransform from_, to_;
    Vec3 motion_;
    std::optional<RoundedShape> moving_;
    // Part of the displacement, from 0 to 1. As it starts at 1, an exact hit must come before the
    // very end of the motion to be taken.
    float bestFraction_ = 1;
    const btCollisionObject* bestObject_ = nullptr;
    Vec3 bestNormal_, bestPoint_;
};

// The normal of a hit, as a unit vector facing against the motion that found it.
Vec3 FacingNormal(Vec3 raw, Vec3 motion) {
    Vec3 normal = raw.Normalized();
    // A raw normal of (2, 0, 0) met while moving along +x becomes (1, 0, 0) and is then turned to
    // (-1, 0, 0). One at right angles to the motion is left as it is.
    return Dot(normal, motion) > 0 ? -normal : normal;
}

std::optional<SweepHit> SweepSearch::Result() const {
    if (!bestObject_) return std::nullopt;
    // The fraction becomes a distance: 0.25 of a displacement 4 long gives 1.
    return SweepHit{bestFraction_ * motion_.Length(), bestPoint_, FacingNormal(bestNormal_, motion_),
                    WorldState::IdOf(bestObject_)};
}

// The broadphase's candidates for a sweep, as Bullet's own sweep finds them.
struct SweepCandidates final : btBroadphaseRayCallback {
    const WorldState& state;
    const BodyFilter& accept;
    SweepSearch& search;

    SweepCandidates(const WorldState& s, const BodyFilter& a, SweepSearch& se)
        : state(s), accept(a), search(se) {
        btVector3 travel = search.To().getOrigin() - search.From().getOrigin();
        // Normalizing a travel that Bullet takes for zero would divide by almost nothing, so the
        // direction stays zero and the ray gets no length.
        btVector3 direction = travel.fuzzyZero() ? btVector3(0, 0, 0) : travel.normalized();
        for (int i = 0; i < 3; ++i) {
            // The tree's box test multiplies by these inverses. An axis without motion gets a huge
            // finite number, since infinity times a zero offset would give NaN.
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // A unit direction dotted with the travel is the travel's length: (3, 0, 4) gives 0.6 * 3
        // + 0.8 * 4 = 5.
        m_lambda_max = direction.dot(travel);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (search.Done() || !Accepted(state, proxy, accept)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        search.Consider(*object, RoundedShapeOf(*object->getCollisionShape(), object->getWorldTransform()));
        return true;
    }
};

struct FilteredRay final : btCollisionWorld::ClosestRayResultCallback {
    const WorldState& state;
    const BodyFilter& accept;

    FilteredRay(const WorldState& s, const BodyFilter& a, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), state(s), accept(a) {}

    // Takes the place of Bullet's own group and mask test, so the caller's filter alone decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepted(state, proxy, accept); }
};

// Miss and Hit are final; Undecided hands the box to Bullet.
enum class BoxRay { Miss, Hit, Undecided };

// Where a ray of unit direction first meets a rounded box on one of its flat faces: exact, and
// what Bullet's iterative convex cast converges to. A ray that starts inside the box's outer
// bounds or first meets it on a rounded edge or corner is left to Bullet.
BoxRay RayOnBoxFace(const RoundedShape& box, Vec3 origin, Vec3 direction, float& distance, Vec3& normal) {
    const Vec3 offset = origin - box.center;
    // Each axis bounds the box by two planes. The ray is within the box from the latest entry to
    // the earliest exit over the three axes.
    float enter = -1e30f, exit = 1e30f;
    int enterAxis = -1;
    float local[3], heading[3], outer[3];
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        local[i] = Dot(offset, box.axes[i]);
        heading[i] = Dot(direction, box.axes[i]);
        // Core half extent plus margin gives the outer face. Indexing from x relies on Vec3
        // keeping x, y and z next to each other.
        outer[i] = (&box.half.x)[i] + box.radius;
        inside = inside && std::fabs(local[i]) <= outer[i];
        // A ray parallel to these two planes never crosses them: it misses if it starts outside
        // them, and otherwise this axis sets no limit.
        if (std::fabs(heading[i]) < 1e-12f) {
            if (std::fabs(local[i]) > outer[i]) return BoxRay::Miss;
            continue;
        }
        // With outer 1, local -5 and heading 1 the planes are crossed at 4 and 6. A negative
        // heading swaps the two, hence the min and max.
        const float a = (-outer[i] - local[i]) / heading[i], b = (outer[i] - local[i]) / heading[i];
        const float near = std::min(a, b), far = std::max(a, b);
        if (near > enter) {
            enter = near;
            // The axis entered last is the one whose face the ray hits.
            enterAxis = i;
        }
        exit = std::min(exit, far);
    }
    if (inside) return BoxRay::Undecided;
    // An entry after the exit means the ray passes beside the box, and a negative exit that the
    // box lies behind the origin.
    if (enterAxis < 0 || enter > exit || exit < 0) return BoxRay::Miss;
    for (int i = 0; i < 3; ++i) {
        if (i == enterAxis) continue;
        // The flat part of a face reaches only as far as the core. With a half extent of 0.96 and
        // a margin of 0.04, a crossing at 0.9 is on the flat and one at 0.98 is over the rounded
        // edge.
        if (std::fabs(local[i] + heading[i] * enter) > (&box.half.x)[i]) return BoxRay::Undecided;
    }
    distance = enter;
    // The face that was hit looks back along the ray, so a negative heading gives the positive
    // axis.
    normal = box.axes[enterAxis] * (heading[enterAxis] < 0 ? 1.0f : -1.0f);
    return BoxRay::Hit;
}

// Bullet's ray test, with the boxes that levels are mostly made of answered exactly instead of
// by its general convex cast; every other shape goes to Bullet as before.
struct BoxFirstRay final : btBroadphaseRayCallback {
    FilteredRay& result;
    btTransform from, to;
    Vec3 origin, direction;
    float length;

    BoxFirstRay(FilteredRay& r, Vec3 o, Vec3 unitDirection, float l)
        : result(r),
          from(btMatrix3x3::getIdentity(), ToBt(o)),
          to(btMatrix3x3::getIdentity(), ToBt(o + unitDirection * l)),
          origin(o),
          direction(unitDirection),
          length(l) {
        for (int i = 0; i < 3; ++i) {
            const float d = (&unitDirection.x)[i];
            m_rayDirectionInverse[i] = d == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d;
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction is a unit vector, so the tree measures along the ray in the same units as
        // the length.
        m_lambda_max = l;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const btTransform& pose = object->getWorldTransform();
        const std::optional<RoundedShape> shape = RoundedShapeOf(*object->getCollisionShape(), pose);
        float distance = 0;
        Vec3 normal;
        // Shapes other than boxes count as undecided and so take the Bullet branch below.
        const BoxRay box = shape && shape->kind == RoundedShape::Kind::Box
                               ? RayOnBoxFace(*shape, origin, direction, distance, normal)
                               : BoxRay::Undecided;
        // RayOnBoxFace knows nothing of the ray's length. A box 12 away on a ray of 10 gives 1.2,
        // which fails here because the closest fraction starts at 1.
        if (box == BoxRay::Hit && distance / length < result.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult hit(object, nullptr, ToBt(normal), distance / length);
            // The flag says that the normal is already in world space. The call also lowers the
            // closest fraction that later candidates must beat.
            result.addSingleResult(hit, true);
        } else if (box == BoxRay::Undecided) {
            btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(), pose, result);
        }
        return true;
    }
};

}  // namespace

std::optional<PairTouch> TouchOf(WorldState& state, btCollisionObject& a, btCollisionObject& b,
                                 float maxSeparation) {
    auto shapeA = RoundedShapeOf(*a.getCollisionShape(), a.getWorldTransform());
    // The exact test needs both shapes, so b's is worked out only when a has one.
    auto shapeB = shapeA ? RoundedShapeOf(*b.getCollisionShape(), b.getWorldTransform()) : std::nullopt;
    return TouchOfShapes(state, a, shapeA, b, shapeB, maxSeparation);
}

void GatherNearby(const WorldState& state, const btVector3& low, const btVector3& high,
                  const btCollisionObject* except, const BodyFilter& accept, std::vector<Nearby>& out) {
    // Results are added to the end of `out`; what it already holds is kept.
    CandidateCollector collector(state, except, accept, out);
    // Bullet's box query only reads the tree; its interface just is not const.
    const_cast<btDbvtBroadphase&>(state.broadphase).aabbTest(low, high, collector);
}

void ContactsOf(WorldState& state, btCollisionObject& query, float maxSeparation, const BodyFilter& accept,
                std::vector<BodyContact>& out) {
    btVector3 low, high;
    // The box is computed from the query's own transform, not read from the broadphase, so the
    // object need not be in the world.
    query.getCollisionShape()->getAabb(query.getWorldTransform(), low, high);
    // Growing the box by the separation brings in bodies that are near but do not overlap: a range
    // of 0 to 1 with 0.1 becomes -0.1 to 1.1.
    btVector3 grow(maxSeparation, maxSeparation, maxSeparation);
    std::vector<Nearby> nearby;
    GatherNearby(state, low - grow, high + grow, &query, accept, nearby);
    auto queryShape = RoundedShapeOf(*query.getCollisionShape(), query.getWorldTransform());
    for (const Nearby& other : nearby)
        AddContact(state, query, queryShape, other, maxSeparation, out);
}

void ContactsAmong(WorldState& state, std::span<const Nearby> nearby, btCollisionObject& query,
                   float maxSeparation, std::vector<BodyContact>& out) {
    btVector3 low, high;
    query.getCollisionShape()->getAabb(query.getWorldTransform(), low, high);
    btVector3 grow(maxSeparation, maxSeparation, maxSeparation);
    auto queryShape = RoundedShapeOf(*query.getCollisionShape(), query.getWorldTransform());
    for (const Nearby& other : nearby) {
        // The list may have been gathered for another object and over a wider box, so the query
        // itself and bodies out of its reach are dropped here.
        if (other.object != &query && BoxesMeet(low - grow, high + grow, other.low, other.high))
            AddContact(state, query, queryShape, other, maxSeparation, out);
    }
}

std::optional<SweepHit> Sweep(const WorldState& state, const btConvexShape& shape, const btTransform& from,
                              Vec3 displacement, const BodyFilter& accept) {
    // So short a displacement has no dependable direction and counts as no hit, even if the shape
    // already touches something.
    if (displacement.Length() <= 1e-7f) return std::nullopt;
    SweepSearch search(state, shape, from, displacement);
    // The swept shape's box, turned as it is; the broadphase grows the ray by it.
    btVector3 low, high;
    // Only the rotation is passed, so the box is relative to the shape's origin, as the ray test
    // expects; the full transform would add the position twice.
    shape.getAabb(btTransform(from.getBasis()), low, high);
    SweepCandidates candidates(state, accept, search);
    // Bullet's ray test only reads the tree; its interface just is not const.
    const_cast<btDbvtBroadphase&>(state.broadphase)
        .rayTest(from.getOrigin(), search.To().getOrigin(), candidates, low, high);
    return search.Result();
}

std::optional<SweepHit> SweepAmong(const WorldState& state, std::span<const Nearby> nearby,
                                   const btConvexShape& shape, const btTransform& from, Vec3 displacement) {
    if (displacement.Length() <= 1e-7f) return std::nullopt;
    SweepSearch search(state, shape, from, displacement);
    btVector3 low, high;
    SweptBox(shape, from, displacement, low, high);
    for (const Nearby& other : nearby) {
        if (search.Done()) break;
        // The box round the whole sweep is a cheap first test that spares most distant bodies the
        // closer one.
        if (BoxesMeet(low, high, other.low, other.high)) search.Consider(*other.object, other.shape);
    }
    return search.Result();
}

void SweptBox(const btConvexShape& shape, const btTransform& from, Vec3 displacement, btVector3& low,
              btVector3& high) {
    shape.getAabb(from, low, high);
    btVector3 travel = ToBt(displacement);
    // The result encloses the start and end boxes. A range of 0 to 1 moved by -3 ends at -3 to -2,
    // which gives -3 to 1.
    low.setMin(low + travel);
    high.setMax(high + travel);
}

std::optional<RayHit> CastRay(const WorldState& state, Vec3 origin, Vec3 direction, float length,
                              const BodyFilter& accept) {
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * length);
    FilteredRay callback(state, accept, from, to);
    BoxFirstRay search(callback, origin, direction, length);
    // Bullet's ray test only reads the tree; its interface just is not const.
    const_cast<btDbvtBroadphase&>(state.broadphase).rayTest(from, to, search);
    if (!callback.hasHit()) return std::nullopt;
    const BodySlot* slot = state.SlotOf(callback.m_collisionObject);
    if (!slot) return std::nullopt;
    RayHit hit;
    hit.point = FromBt(callback.m_hitPointWorld);
    // The normal is turned against the ray, so a surface struck from behind still reports one that
    // faces the origin.
    hit.normal = FacingNormal(FromBt(callback.m_hitNormalWorld), direction);
    hit.distance = callback.m_closestHitFraction * length;
    hit.body = WorldState::IdOf(callback.m_collisionObject);
    hit.userId = slot->userId;
    return hit;
}

}  // namespace engine::bullet
