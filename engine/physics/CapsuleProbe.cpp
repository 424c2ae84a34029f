/*
 * Answers the motor's sweeps, contact tests and edge rays for one capsule, using a cached list of
 * nearby bodies where that is enough. Gather fills the list for a box; Sweep and Contacts work out
 * the box their query needs and use the list only if it fits inside, else they query the world
 * through the filter. Scatter ends use of the list but keeps it, so the next Gather can tell
 * whether anything changed.
 */
#include "engine/physics/CapsuleProbe.h"

#include <algorithm>
#include <utility>

#include "engine/physics/BulletConvert.h"

namespace engine::bullet {

// `height` is the full height, caps included, while Bullet takes the part between the cap centres:
// radius 0.3 and height 1.8 leave 1.2.
CapsuleProbe::CapsuleProbe(WorldState& state, float radius, float height, BodyFilter filter)
    : state_(state), shape_(radius, std::max(0.0f, height - 2.0f * radius)), filter_(std::move(filter)) {
    object_.setCollisionShape(&shape_);
}

bool CapsuleProbe::Gather(Vec3 center, Quat rotation, float reach) {
    btVector3 low, high;
    shape_.getAabb(ToBt(center, rotation), low, high);
    btVector3 grow(reach, reach, reach);
    // Compared exactly, and before the old box is overwritten. A Gather in between with another
    // reach, as a moving step makes, leaves a different box, so the next standing Gather reports a
    // change.
    bool sameBox = gatheredLow_ == low - grow && gatheredHigh_ == high + grow;
    gatheredLow_ = low - grow;
    gatheredHigh_ = high + grow;
    previous_.swap(nearby_);
    nearby_.clear();
    GatherNearby(state_, gatheredLow_, gatheredHigh_, &object_, filter_, nearby_);
    gathered_ = true;
    // Lists are compared in order and by length, so the same bodies listed in another order count
    // as changed.
    return sameBox && std::equal(nearby_.begin(), nearby_.end(), previous_.begin(), previous_.end(),
                                 [](const Nearby& a, const Nearby& b) {
                                     return a.object == b.object && a.id == b.id && a.pose == b.pose;
                                 });
}

void CapsuleProbe::Scatter() {
    // Queries go back to the broadphase; the list stays for the next Gather to compare with.
    gathered_ = false;
}

bool CapsuleProbe::Gathered(const btVector3& low, const btVector3& high) const {
    return gathered_ && low.x() >= gatheredLow_.x() && low.y() >= gatheredLow_.y() &&
           low.z() >= gatheredLow_.z() && high.x() <= gatheredHigh_.x() && high.y() <= gatheredHigh_.y() &&
           high.z() <= gatheredHigh_.z();
}

std::optional<SweepHit> CapsuleProbe::Sweep(SweepFor purpose, Vec3 center, Quat rotation,
                                            Vec3 displacement) const {
    PhysicsQueryCounts& counts = state_.counts;
    ++(purpose == SweepFor::Move     ? counts.moveSweeps
       : purpose == SweepFor::StepUp ? counts.stepUpSweeps
                                     : counts.groundSweeps);
    btTransform from = ToBt(center, rotation);
    btVector3 low, high;
    SweptBox(shape_, from, displacement, low, high);
    if (Gathered(low, high)) return SweepAmong(state_, nearby_, shape_, from, displacement);
    return bullet::Sweep(state_, shape_, from, displacement, filter_);
}

void CapsuleProbe::Contacts(ContactsFor purpose, Vec3 center, Quat rotation, float maxSeparation,
                            std::vector<BodyContact>& out) {
    ++(purpose == ContactsFor::Overlaps ? state_.counts.overlapTests : state_.counts.touchTests);
    // Both contact paths below get the capsule's pose through the object, so it must be set before
    // either runs.
    object_.setWorldTransform(ToBt(center, rotation));
    btVector3 low, high;
    shape_.getAabb(object_.getWorldTransform(), low, high);
    btVector3 grow(maxSeparation, maxSeparation, maxSeparation);
    if (Gathered(low - grow, high + grow)) return ContactsAmong(state_, nearby_, object_, maxSeparation, out);
    ContactsOf(state_, object_, maxSeparation, filter_, out);
}

std::optional<RayHit> CapsuleProbe::EdgeRay(Vec3 origin, Vec3 direction, float length) const {
    ++state_.counts.edgeRays;
    return CastRay(state_, origin, direction, length, filter_);
}

}  // namespace engine::bullet
