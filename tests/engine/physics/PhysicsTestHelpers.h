#pragma once
// Small builders for the bodies the physics tests put into a world.

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {

// The frame the physics tests step by.
inline constexpr float kDt = 1.0f / 60.0f;

inline BodyDesc StaticBox(Vec3 center, Vec3 halfExtents, Quat rotation = {}) {
    BodyDesc desc;
    desc.shape = ShapeDesc::Box(halfExtents);
    desc.position = center;
    desc.rotation = rotation;
    return desc;
}

inline BodyDesc TriggerBox(Vec3 center, Vec3 halfExtents) {
    BodyDesc desc = StaticBox(center, halfExtents);
    desc.isTrigger = true;
    return desc;
}

inline BodyDesc DynamicBox(Vec3 center, Vec3 halfExtents, float mass) {
    BodyDesc desc = StaticBox(center, halfExtents);
    desc.mass = mass;
    return desc;
}

inline BodyDesc KinematicSphere(Vec3 center, float radius) {
    BodyDesc desc;
    desc.shape = ShapeDesc::Sphere(radius);
    desc.position = center;
    desc.kinematic = true;
    return desc;
}

// A floor whose top face is y = 0.
inline BodyId AddFloor(PhysicsWorld& world, float halfSize = 50.0f) {
    return world.Add(StaticBox({0, -0.5f, 0}, {halfSize, 0.5f, halfSize}));
}

// The same floor as a two-triangle mesh at y = 0.
inline BodyId AddMeshFloor(PhysicsWorld& world, float halfSize = 50.0f) {
    float s = halfSize;
    BodyDesc desc;
    desc.shape =
        ShapeDesc::TriangleMesh({{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}}, {0, 2, 1, 0, 3, 2});
    return world.Add(desc);
}

// A ramp rising along +x from the floor line x = startX at `degrees`, as a rotated box whose
// top face starts exactly at floor level.
inline BodyId AddRamp(PhysicsWorld& world, float startX, float degrees, float length = 6.0f) {
    float angle = degrees * kDegToRad;
    float halfLength = length * 0.5f, halfThickness = 0.25f;
    Vec3 center{startX + halfLength * std::cos(angle) + halfThickness * std::sin(angle),
                halfLength * std::sin(angle) - halfThickness * std::cos(angle), 0};
    return world.Add(
        StaticBox(center, {halfLength, halfThickness, 3}, Quat::AngleAxis(degrees, Vec3::Forward())));
}

// The same kind of ramp as a triangle-mesh wedge (its sloped top only).
inline BodyId AddMeshRamp(PhysicsWorld& world, float startX, float degrees, float run = 5.0f) {
    float rise = run * std::tan(degrees * kDegToRad);
    BodyDesc desc;
    desc.shape = ShapeDesc::TriangleMesh(
        {{startX, 0, -3}, {startX + run, rise, -3}, {startX + run, rise, 3}, {startX, 0, 3}},
        {0, 2, 1, 0, 3, 2});
    return world.Add(desc);
}

inline std::vector<ContactEvent> EventsOf(const std::vector<ContactEvent>& events, ContactKind kind) {
    std::vector<ContactEvent> found;
    for (const ContactEvent& event : events) {
        if (event.kind == kind) found.push_back(event);
    }
    return found;
}

inline bool Involves(const ContactEvent& event, BodyId x, BodyId y) {
    return (event.a == x && event.b == y) || (event.a == y && event.b == x);
}

}  // namespace engine::testing

namespace engine {
// Readable failure messages for lists of event kinds.
inline void PrintTo(ContactKind kind, std::ostream* out) {
    const char* names[] = {"TriggerEnter", "TriggerStay", "TriggerExit", "CollisionEnter"};
    *out << names[static_cast<int>(kind)];
}
}  // namespace engine
