// The exact tests of capsules, spheres and boxes give what Bullet's general convex path gives
// for the same pair: the contact (separation, normal, points) and the first touch of a sweep.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/RoundedShapes.h"

namespace engine::bullet {
namespace {

// Bullet's answers, from a collision world of its own.
struct BulletReference {
    // The order of these members matters: each later one is given pointers to earlier ones, and
    // destruction runs in reverse, so the world goes before what it uses. No object is ever added
    // to the world; both queries take their objects directly.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    struct Closest final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* first;
        std::optional<ShapeContact> best;
        // The threshold makes Bullet report pairs that are still apart, up to 10 m. With its
        // default of 0 a capsule hovering 5 cm above the floor would yield no contact to compare.
        explicit Closest(const btCollisionObject* a) : first(a) { m_closestDistanceThreshold = 10; }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet may report several points for one pair. Distances are negative in overlap, so
            // keeping the smallest keeps the deepest point, or the nearest one when the shapes are
            // apart.
            if (best && point.getDistance() >= best->separation) return 0;
            // Bullet may hand over the pair in either order, and its normal points from its B to
            // its A. When the order is swapped, the normal is negated and its point on A becomes
            // ours on B, so results always run from b towards a.
            bool firstIsA = wrap0->getCollisionObject() == first;
            Vec3 normal = FromBt(firstIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
            Vec3 onB = FromBt(firstIsA ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
            // The point on A follows from the one on B: for the capsule at y 1.05 the floor point
            // is at 0, the normal is up and the distance is 0.05, giving the capsule's bottom at
            // 0.05.
            best = ShapeContact{point.getDistance(), normal, onB + normal * point.getDistance(), onB};
            return 0;
        }
    };

    std::optional<ShapeContact> Contact(btCollisionObject& a, btCollisionObject& b) {
        Closest closest(&a);
        world.contactPairTest(&a, &b, closest);
        return closest.best;
    }

    struct Touch {
        float fraction;
        Vec3 normal;
    };
    // The first touch along the motion, or nothing.
    std::optional<Touch> Sweep(btCollisionObject& moving, Vec3 motion, btCollisionObject& other) {
        btTransform from = moving.getWorldTransform();
        btTransform to = from;
        // Only the origin changes, so the sweep is a pure translation and the rotation stays
        // fixed.
        to.setOrigin(from.getOrigin() + ToBt(motion));
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        // The cast needs the moving shape to be convex, which holds for the capsules, spheres and
        // boxes made here. The other object may have any shape that Bullet can sweep against.
        btCollisionWorld::objectQuerySingle(static_cast<btConvexShape*>(moving.getCollisionShape()), from, to,
                                            &other, other.getCollisionShape(), other.getWorldTransform(),
                                            result, 0);
        if (!result.hasHit()) return std::nullopt;
        return Touch{result.m_closestHitFraction, FromBt(result.m_hitNormalWorld).Normalized()};
    }
};

struct Body {
    // A btCollisionObject does not own its shape, so it is held here. The heap address stays the
    // same when a Body is moved, and being declared first, the shape outlives the object that
    // points to it.
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;

    Body(std::unique_ptr<btCollisionShape> s, Vec3 position, Quat rotation) : shape(std::move(s)) {
        object.setCollisionShape(shape.get());
        object.setWorldTransform(ToBt(position, rotation));
    }
    RoundedShape Rounded() const {
        auto rounded = RoundedShapeOf(*shape, object.getWorldTransform());
        EXPECT_TRUE(rounded.has_value());
        // EXPECT_TRUE does not stop the test, so a default shape stands in where reading an empty
        // optional would be undefined.
        return rounded.value_or(RoundedShape{});
    }
};

// A shape of a test case: a capsule (radius 0.5, 2 m tall, so 1 m between the centres of its
// ends), a sphere (radius 0.3) or a box of the given half extents.
struct Shape {
    enum Kind { Capsule, Sphere, Box } kind;
    Vec3 position;
    Vec3 half{};
    Quat rotation{};

    Body Make() const {
        switch (kind) {
            case Capsule:
                return Body(std::make_unique<btCapsuleShape>(0.5f, 1.0f), position, rotation);
            case Sphere:
                return Body(std::make_unique<btSphereShape>(0.3f), position, rotation);
            case Box:
                break;
        }
        return Body(std::make_unique<btBoxShape>(ToBt(half)), position, rotation);
    }
};

Shape CapsuleAt(Vec3 position, Quat rotation = {}) {
    return {Shape::Capsule, position, {}, rotation};
}
Shape SphereAt(Vec3 position) {
    return {Shape::Sphere, position};
}
Shape BoxAt(Vec3 position, Vec3 half, Quat rotation = {}) {
    return {Shape::Box, position, half, rotation};
}

// The top face lies at y 0, so a capsule's height above the floor is its centre's y minus 1. The
// wall spans x 1.5 to 2.5. Both must be defined before the tables below, which copy them during
// start-up in order of definition.
const Shape kFloor = BoxAt({0, -0.5f, 0}, {20, 0.5f, 20});
const Shape kWall = BoxAt({2, 2, 0}, {0.5f, 2, 5});

struct PairCase {
    const char* name;
    Shape a, b;
    // False where the shapes lie parallel (a capsule beside a wall): then any point along the
    // line where they meet is the closest, and each side may name another.
    bool onePoint = true;
};

// A capsule standing near the origin or a sphere, against a box, a capsule or a sphere around
// it: apart, touching, overlapping through the rounding, turned.
const PairCase kPairs[] = {
    {"capsule above a floor", CapsuleAt({0, 1.05f, 0}), kFloor},
    {"capsule sunk into a floor", CapsuleAt({0, 0.97f, 0}), kFloor},
    {"capsule beside a wall", CapsuleAt({0.8f, 1, 0}), kWall, false},
    {"capsule at a crate's corner", CapsuleAt({0, 1, 0}), BoxAt({0.9f, 0.5f, 0.9f}, {0.5f, 0.5f, 0.5f}),
     false},
    {"capsule at a turned crate", CapsuleAt({0, 1, 0}),
     BoxAt({1.1f, 0.5f, 0.4f}, {0.5f, 0.5f, 0.5f}, Quat::AngleAxis(37, Vec3::Up())), false},
    {"capsule at a ramp", CapsuleAt({0, 1.2f, 0}),
     BoxAt({1.5f, 0, 0}, {3, 0.25f, 2}, Quat::AngleAxis(25, Vec3::Forward()))},
    {"tilted capsule over a step", CapsuleAt({0, 1, 0}, Quat::AngleAxis(30, Vec3::Right())),
     BoxAt({0, 0.1f, 1.3f}, {1, 0.2f, 0.5f})},
    {"capsule against the monster", CapsuleAt({0, 1, 0}), CapsuleAt({1.2f, 1.3f, 0.2f}), false},
    {"capsule overlapping the monster", CapsuleAt({0, 1, 0}), CapsuleAt({0.8f, 1, 0.1f}), false},
    {"sphere against a box", SphereAt({0, 1, 0}), BoxAt({0.9f, 1.2f, 0}, {0.5f, 1, 1})},
    {"box against a sphere", BoxAt({0.9f, 1.2f, 0}, {0.5f, 1, 1}), SphereAt({0, 1, 0})},
};

TEST(RoundedShapes, ContactsAgreeWithBulletsConvexPath) {
    BulletReference bullet;
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        Body a = c.a.Make(), b = c.b.Make();
        auto reference = bullet.Contact(a.object, b.object);
        ASSERT_TRUE(reference.has_value());
        auto exact = ContactOf(a.Rounded(), b.Rounded());
        ASSERT_TRUE(exact.has_value());
        // Separation is compared even where the closest point is ambiguous, since parallel faces
        // still have one distance.
        EXPECT_NEAR(exact->separation, reference->separation, 1e-3f);
        // For unit normals 0.999 allows about two and a half degrees; the sign counts too, so a
        // normal pointing from a to b fails.
        EXPECT_GT(Dot(exact->normal, reference->normal), 0.999f);
        if (c.onePoint) {
            EXPECT_LT(Distance(exact->pointOnB, reference->pointOnB), 5e-3f);
        }
    }
}

TEST(RoundedShapes, TouchingCoresAreLeftToBullet) {
    Body capsule = CapsuleAt({0, 1, 0}).Make();
    // The axis runs from y 0.5 to 1.5 at x 0, and the crate covers x -0.2 to 0.8 and y 0 to 1, so
    // they cross. The distance between them is zero and gives no direction for a normal.
    Body crate = BoxAt({0.3f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}).Make();  // the capsule's axis inside the crate
    EXPECT_FALSE(ContactOf(capsule.Rounded(), crate.Rounded()).has_value());
    // Undecided is kept apart from finding no touch, so a caller can tell that it still needs
    // Bullet's answer.
    EXPECT_EQ(SweepOf(capsule.Rounded(), {1, 0, 0}, crate.Rounded()).outcome, ShapeSweep::Outcome::Undecided);
}

TEST(RoundedShapes, ShapesBulletCannotRoundAreNotTakenExactly) {
    btConeShape cone(0.5f, 1);
    EXPECT_FALSE(RoundedShapeOf(cone, btTransform::getIdentity()).has_value());
    btBoxShape scaled(btVector3(1, 1, 1));
    // Plain boxes are accepted in the cases above; a local scale alone is enough to have one
    // refused.
    scaled.setLocalScaling(btVector3(2, 1, 1));
    EXPECT_FALSE(RoundedShapeOf(scaled, btTransform::getIdentity()).has_value());
}

struct SweepCase {
    const char* name;
    Shape moving;
    // The whole displacement of the sweep, not a velocity; fractions are shares of it.
    Vec3 motion;
    Shape other;
};

// For the first row the capsule's front is at x 0.5 and the wall's face at 1.5, so it touches
// after 1 of 2 m, at fraction 0.5. The row past the crate misses by 0.3 m, and the one leaving the
// wall starts half a millimetre from it yet must report no hit.
const SweepCase kSweeps[] = {
    {"walking into a wall", CapsuleAt({0, 1.03f, 0}), {2, 0, 0}, kWall},
    {"walking at a slant into a wall", CapsuleAt({0, 1.03f, 0}), {2, 0, 0.8f}, kWall},
    {"walking into a turned crate",
     CapsuleAt({0, 1.03f, 0}),
     {0, 0, 3},
     BoxAt({0.3f, 0.5f, 2}, {0.5f, 0.5f, 0.5f}, Quat::AngleAxis(30, Vec3::Up()))},
    {"falling onto a floor", CapsuleAt({0, 1.4f, 0}), {0, -0.5f, 0}, kFloor},
    {"the ground probe", CapsuleAt({0, 1.021f, 0}), {0, -0.52f, 0}, kFloor},
    {"walking past a crate",
     CapsuleAt({0, 1.03f, 0}),
     {0, 0, 3},
     BoxAt({1.3f, 0.5f, 1.5f}, {0.5f, 0.5f, 0.5f})},
    {"walking away from a wall it touches", CapsuleAt({0.9995f, 1, 0}), {-1, 0, 0}, kWall},
    {"walking into the monster", CapsuleAt({0, 1.03f, 0}), {3, 0, 0.2f}, CapsuleAt({2.5f, 1.2f, 0})},
    {"a sphere thrown at a box", SphereAt({0, 1, 0}), {4, 1, 0}, BoxAt({3, 2, 0}, {0.5f, 0.5f, 0.5f})},
};

TEST(RoundedShapes, SweepsFindTheFirstTouchWhereBulletDoes) {
    BulletReference bullet;
    for (const SweepCase& c : kSweeps) {
        SCOPED_TRACE(c.name);
        Body moving = c.moving.Make(), other = c.other.Make();
        auto reference = bullet.Sweep(moving.object, c.motion, other.object);
        ShapeSweep exact = SweepOf(moving.Rounded(), c.motion, other.Rounded());
        // Ruled out first, because Undecided would otherwise count as no hit below and agree with
        // Bullet whenever Bullet finds nothing.
        ASSERT_NE(exact.outcome, ShapeSweep::Outcome::Undecided);
        ASSERT_EQ(exact.outcome == ShapeSweep::Outcome::Hit, reference.has_value());
        if (!reference) continue;
        // Both stop within a millimetre of the touch.
        EXPECT_NEAR(exact.fraction * c.motion.Length(), reference->fraction * c.motion.Length(), 2e-3f);
        // The motor turns either to face against the motion; only the line matters.
        EXPECT_GT(std::abs(Dot(exact.normal, reference->normal)), 0.999f);
    }
}

}  // namespace
}  // namespace engine::bullet
