#pragma once
// Plain values shared by the physics world, its users and the character motor. Bodies are
// named by handles, never by pointers, so a scene object that outlives its body cannot reach
// freed memory; a 64-bit user id lets the scene map a body back to its own objects.

#include <cstdint>
#include <vector>

#include "engine/core/ContactKind.h"
#include "engine/core/Math.h"

namespace engine {

// Layers 0..31; a ray's layer mask has bit n set to see layer n.
inline constexpr int kPhysicsLayerCount = 32;

// A body of a PhysicsWorld. The generation makes a handle to a removed body read as invalid
// even after its slot has been reused; generation 0 is never given out, so BodyId{} is "none".
struct BodyId {
    std::uint32_t index = 0, generation = 0;

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const BodyId&) const = default;
};

enum class ShapeKind { Box, Sphere, Capsule, TriangleMesh };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
    float radius = 0.5f;                 // Sphere, Capsule
    float height = 2.0f;                 // Capsule: full height along local Y, both caps included
    std::vector<Vec3> vertices{};        // TriangleMesh, in the body's local space
    std::vector<int> indices{};          // TriangleMesh, three per triangle
    Vec3 center{};                       // where the shape sits in the body's local space

    static ShapeDesc Box(Vec3 halfExtents, Vec3 center = {});
    static ShapeDesc Sphere(float radius, Vec3 center = {});
    static ShapeDesc Capsule(float radius, float height, Vec3 center = {});
    static ShapeDesc TriangleMesh(std::vector<Vec3> vertices, std::vector<int> indices);
};

struct BodyDesc {
    ShapeDesc shape{};
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};  // baked into the shape when the body is added
    float mass = 0;       // 0 = static collider; > 0 = dynamic unless kinematic
    bool kinematic = false, isTrigger = false, enabled = true;
    int layer = 0;
    std::uint64_t userId = 0;
};

struct RayHit {
    Vec3 point{}, normal{};  // the normal faces the ray's origin
    float distance = 0;
    BodyId body{};
    std::uint64_t userId = 0;
};

// One change in the contact between two bodies, found by a Step. `normal` points from b towards
// a and `point` lies on b's surface; an exit keeps the last point seen. Either handle may be
// stale already (a body removed or disabled before the step reports its exits), which is why
// both user ids travel with the event.
struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    BodyId a{}, b{};
    std::uint64_t userA = 0, userB = 0;
    Vec3 point{}, normal{};
};

// A body touching or overlapping the one asked about in PhysicsWorld::ContactTest. `normal`
// points from `body` towards the body asked about; `separation` is negative when they overlap.
struct BodyContact {
    BodyId body{};
    std::uint64_t userId = 0;
    Vec3 point{}, normal{};
    float separation = 0;
};

}  // namespace engine
