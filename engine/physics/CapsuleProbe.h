#pragma once
// The character motor's view of the world: its capsule swept, tested for contacts and its
// rays, all through the motor's own filter (which skips the motor's body and triggers).
// A motor looks up the bodies around it once for the queries of a stretch of its step
// (Gather); queries that stay inside the gathered box test only those bodies, others ask the
// broadphase as usual. Internal to the module; keeps Bullet out of CharacterMotor.h.

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <optional>
#include <vector>

#include "engine/physics/WorldQueries.h"

namespace engine::bullet {

class CapsuleProbe {
  public:
    // What part of the motor's step a sweep or contact test is for; each is tallied apart.
    enum class SweepFor { Move, StepUp, Ground };
    enum class ContactsFor { Overlaps, Touches };

    CapsuleProbe(WorldState& state, float radius, float height, BodyFilter filter);

    // Looks up the bodies whose boxes come within `reach` of the capsule centred at `center`;
    // they stand for the world until the next Gather or Scatter, so a body that the controller's
    // callbacks move in between is seen where it was. True when they are the same bodies in the
    // same poses as at the previous Gather (nothing around has changed).
    bool Gather(Vec3 center, Quat rotation, float reach);
    void Scatter();

    // The capsule centred at `center`, upright along `rotation`'s up axis.
    std::optional<SweepHit> Sweep(SweepFor purpose, Vec3 center, Quat rotation, Vec3 displacement) const;
    void Contacts(ContactsFor purpose, Vec3 center, Quat rotation, float maxSeparation,
                  std::vector<BodyContact>& out);
    // A ray down an edge under the capsule.
    std::optional<RayHit> EdgeRay(Vec3 origin, Vec3 direction, float length) const;

  private:
    bool Gathered(const btVector3& low, const btVector3& high) const;

    WorldState& state_;
    btCapsuleShape shape_;
    btCollisionObject object_;
    BodyFilter filter_;
    std::vector<Nearby> nearby_, previous_;
    bool gathered_ = false;
    // An empty box until the first Gather.
    btVector3 gatheredLow_{1, 1, 1}, gatheredHigh_{0, 0, 0};
};

}  // namespace engine::bullet
