#include "engine/physics/CapsuleProbe.h"

#include <algorithm>
#include <utility>

#include "engine/physics/BulletConvert.h"

namespace engine::bullet {

CapsuleProbe::CapsuleProbe(WorldState& state, float radius, float height, BodyFilter filter)
    : state_(state), shape_(radius, std::max(0.0f, height - 2.0f * radius)), filter_(std::move(filter)) {
    object_.setCollisionShape(&shape_);
}

std::optional<SweepHit> CapsuleProbe::Sweep(Vec3 center, Quat rotation, Vec3 displacement) const {
    return bullet::Sweep(state_, shape_, ToBt(center, rotation), displacement, filter_);
}

void CapsuleProbe::Contacts(Vec3 center, Quat rotation, float maxSeparation, std::vector<BodyContact>& out) {
    object_.setWorldTransform(ToBt(center, rotation));
    ContactsOf(state_, object_, maxSeparation, filter_, out);
}

std::optional<RayHit> CapsuleProbe::Ray(Vec3 origin, Vec3 direction, float length) const {
    return CastRay(state_, origin, direction, length, filter_);
}

}  // namespace engine::bullet
