#pragma once
// The character motor's view of the world: its capsule swept, tested for contacts and its
// rays, all through the motor's own filter (which skips the motor's body and triggers).
// Internal to the module; keeps Bullet out of CharacterMotor.h.

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <optional>
#include <vector>

#include "engine/physics/WorldQueries.h"

namespace engine::bullet {

class CapsuleProbe {
  public:
    CapsuleProbe(WorldState& state, float radius, float height, BodyFilter filter);

    // The capsule centred at `center`, upright along `rotation`'s up axis.
    std::optional<SweepHit> Sweep(Vec3 center, Quat rotation, Vec3 displacement) const;
    void Contacts(Vec3 center, Quat rotation, float maxSeparation, std::vector<BodyContact>& out);
    std::optional<RayHit> Ray(Vec3 origin, Vec3 direction, float length) const;

  private:
    WorldState& state_;
    btCapsuleShape shape_;
    btCollisionObject object_;
    BodyFilter filter_;
};

}  // namespace engine::bullet
