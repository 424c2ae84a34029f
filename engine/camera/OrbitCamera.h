#pragma once
// A camera that orbits a followed point: look input turns it about the followed object's up
// axis and tilts it within limits, zoom input changes its distance within limits, and a ray
// from the followed point pulls it in front of whatever stands between (the listed colliders,
// the character's own, excepted). The camera's object carries the resulting pose.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

class OrbitCamera final : public Component {
  public:
    float defaultDistance = 6.0f;
    float minDistance = 0.0f;
    float maxDistance = 10.0f;
    float distanceMovementSpeed = 5.0f;       // metres per unit of zoom input
    float distanceMovementSharpness = 10.0f;  // 1/s
    float rotationSpeed = 1.0f;               // degrees per unit of look input
    float rotationSharpness = 10000.0f;       // 1/s; large means at once
    float followingSharpness = 10000.0f;
    float defaultVerticalAngle = 20.0f;  // degrees; positive looks down
    float minVerticalAngle = -90.0f;
    float maxVerticalAngle = 90.0f;
    float obstructionCheckRadius = 0.2f;  // the camera keeps this far in front of an obstruction
    std::uint32_t obstructionLayers = 0xffffffffu;
    float obstructionSharpness = 10000.0f;

    ObjectRef followPoint;
    // Colliders (or character motors) the obstruction test looks through.
    std::vector<Ref<Component>> ignoredColliders;

    // Follows `target` from now on, facing where it faces.
    void SetFollowTransform(SceneObject* target);
    // One camera update: look x turns about the followed object's up axis, look y tilts, zoom
    // moves the camera out (positive) or in (negative).
    void UpdateWithInput(float dt, float zoomInput, Vec3 lookInput);

    Quat Rotation() const;
    float TargetDistance() const { return targetDistance_; }
    float CurrentDistance() const { return currentDistance_; }
    float VerticalAngle() const { return targetVerticalAngle_; }
    bool IsObstructed() const { return obstructed_; }

    void OnCreate() override;

    static void Reflect(TypeBuilder<OrbitCamera>& type);

  private:
    Vec3 planarDirection_ = Vec3::Forward();
    Vec3 currentFollowPosition_;
    float targetDistance_ = 0;
    float currentDistance_ = 0;
    float targetVerticalAngle_ = 0;
    bool obstructed_ = false;
    bool followInitialised_ = false;
};

}  // namespace engine
