// Rays against boxes are answered exactly on the faces and by Bullet near the rounded edges;
// either way a ray lands where Bullet's own ray test of the same box lands.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <optional>

#include "PhysicsTestHelpers.h"
#include "engine/physics/BulletConvert.h"

namespace engine {
namespace {

using testing::StaticBox;

// Off the origin, with three unequal half extents and a turn on three angles, so that swapped axes
// or a skipped transform would move the hits.
const Vec3 kCenter{1, 2, 3};
const Vec3 kHalf{1.5f, 0.5f, 0.8f};
const Quat kTurn = Quat::Euler(20, 35, 10);

// Bullet's answer for the same box, from a collision world of its own.
struct BulletBox {
    // Members are built in the order they are declared, and the dispatcher and the world take the
    // addresses of members above them, so these must keep their order.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btBoxShape shape{bullet::ToBt(kHalf)};
    btCollisionObject box;

    BulletBox() {
        box.setCollisionShape(&shape);
        box.setWorldTransform(btTransform(bullet::ToBt(kTurn), bullet::ToBt(kCenter)));
        // Added last because Bullet works out the object's bounds for the broadphase from its
        // shape and transform at this point, and the ray test finds it through those bounds.
        world.addCollisionObject(&box);
    }

    std::optional<RayHit> Cast(Vec3 origin, Vec3 direction, float length) {
        const btVector3 from = bullet::ToBt(origin),
                        to = bullet::ToBt(origin + direction.Normalized() * length);
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        world.rayTest(from, to, closest);
        if (!closest.hasHit()) return std::nullopt;
        RayHit hit;
        hit.point = bullet::FromBt(closest.m_hitPointWorld);
        hit.normal = bullet::FromBt(closest.m_hitNormalWorld).Normalized();
        // Bullet reports the hit as a fraction of the way between the end points. The head-on ray
        // starts 5 m from the centre and meets the face at 0.5 m, so 4.5 m of 20 is a fraction of
        // 0.225.
        hit.distance = closest.m_closestHitFraction * length;
        return hit;
    }
};

TEST(BoxRayTest, RaysLandOnABoxWhereBulletsRayTestLands) {
    PhysicsWorld world;
    world.Add(StaticBox(kCenter, kHalf, kTurn));
    BulletBox bullet;
    const Vec3 x = kTurn.Right(), y = kTurn.Up(), z = kTurn.Forward();
    struct Ray {
        const char* name;
        Vec3 origin, direction;
        float length;
    };
    // Origins and directions are built from the box's own axes, so they can be read against kHalf:
    // y * 0.45 is inside the 0.5 half height, y * 0.7 with x * 1.7 is outside both, and the 3 m
    // ray ends before the 4.5 m to the top face.
    const Ray rays[] = {
        {"head on at the top face", kCenter + y * 5, -y, 20},
        {"slanting onto the front face", kCenter - z * 4 + x * 0.3f, z + x * 0.2f + y * 0.1f, 20},
        {"onto a side face from below", kCenter - x * 6 - y * 2, x * 3 + y, 20},
        {"just inside an edge", kCenter - z * 4 + y * 0.45f, z, 20},
        {"past an edge on its rounding", kCenter - z * 4 + y * 0.499f + x * 1.499f, z, 20},
        {"past a corner", kCenter - z * 4 + y * 0.7f + x * 1.7f, z, 20},
        {"wide of the box", kCenter + x * 5 - z * 4, z, 20},
        {"stopping short", kCenter + y * 5, -y, 3},
        {"from inside", kCenter, z, 20},
        {"away from the box", kCenter + y * 5, y, 20},
    };
    for (const Ray& ray : rays) {
        SCOPED_TRACE(ray.name);
        RayHit ours;
        const bool hit = world.Raycast(ray.origin, ray.direction, ray.length, ~0u, ours);
        const std::optional<RayHit> theirs = bullet.Cast(ray.origin, ray.direction, ray.length);
        // Stops the test on a disagreement, as the comparisons below would otherwise read an empty
        // optional.
        ASSERT_EQ(hit, theirs.has_value());
        if (!hit) continue;
        EXPECT_NEAR(ours.distance, theirs->distance, 2e-3f);
        EXPECT_NEAR(Distance(ours.point, theirs->point), 0.0f, 2e-3f);
        // For unit normals a dot product of 0.999 is an angle of about 2.6 degrees.
        EXPECT_NEAR(Dot(ours.normal, theirs->normal), 1.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace engine
