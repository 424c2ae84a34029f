#pragma once
// Collision volumes of scene objects. A collider on an object without a rigid body is static:
// code may still move it, and it is simply found at its new place on the next physics step.
// With a kinematic Rigidbody it is swept to where code put it (shoving dynamic bodies); with a
// dynamic one the simulation moves the object. The body lives while the component is enabled
// on an active object; disabling it takes the body out of the world, so whatever it touched
// gets its exit on the next step.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsScene;

class Collider : public Component {
  public:
    bool isTrigger = false;
    // Set by the level generators on floors and room pieces. The navigation bake no longer reads
    // it: it takes every static solid collider, walkable or not.
    bool walkable = false;
    // Stands in the way only until play opens it (a door's leaf, a wall that breaks): the
    // navigation bake leaves it out, so the mesh keeps the way through for when it is open.
    bool opensInPlay = false;
    Vec3 center{};

    // The body of this collider in the physics world, null while the collider is inactive.
    BodyId Body() const { return body_; }
    // The shape in the object's local space, before the object's scale.
    virtual ShapeDesc Shape() const = 0;
    // Rebuilds the body after code changed the shape fields.
    void RefreshShape();
    // No rigid body moves it: the navigation bake takes it as part of the level.
    bool IsStatic() const { return motion_ == Motion::Static; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

    static void Reflect(TypeBuilder<Collider>& type);

  private:
    friend class PhysicsScene;
    enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

    BodyId body_;
    Motion motion_ = Motion::Static;
    Vec3 bodyScale_ = Vec3::One();
    // The object's pose as the body last took it (for a dynamic body, as the simulation last
    // wrote it back), to tell code moves of the object from poses the body already has.
    Vec3 writtenPosition_;
    Quat writtenRotation_;
};

class BoxCollider final : public Collider {
  public:
    Vec3 size = Vec3::One();
    ShapeDesc Shape() const override { return ShapeDesc::Box(size * 0.5f, center); }
    static void Reflect(TypeBuilder<BoxCollider>& type);
};

class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;
    ShapeDesc Shape() const override { return ShapeDesc::Sphere(radius, center); }
    static void Reflect(TypeBuilder<SphereCollider>& type);
};

// Stands along the object's up axis; the height includes both caps.
class CapsuleCollider final : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    ShapeDesc Shape() const override { return ShapeDesc::Capsule(radius, height, center); }
    static void Reflect(TypeBuilder<CapsuleCollider>& type);
};

// Triangles in the object's local space, three indices each; walkable faces wind
// counter-clockwise seen from above.
class MeshCollider final : public Collider {
  public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    ShapeDesc Shape() const override;
    static void Reflect(TypeBuilder<MeshCollider>& type);
};

}  // namespace engine
