/*
 * Places its own object on an orbit around a followed object, driven by look and zoom input. Each
 * UpdateWithInput call turns the heading and pitch, eases the rotation and follow position, then
 * casts a ray backwards to find how far out the camera may sit. The order matters, as the ray uses
 * that call's smoothed rotation and follow position. Targets and smoothed values persist between
 * calls, starting from OnCreate and SetFollowTransform; without a followed object an update
 * changes nothing.
 */
#include "engine/camera/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/KinematicMotor.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {
// The fraction of the way to a target that a sharpness closes in dt (frame-rate independent).
float Approach(float sharpness, float dt) {
    // With sharpness 10, one step of 0.1 closes about 63% of the gap; two steps of 0.05 close 39%
    // each and leave the same 37%.
    return 1.0f - std::exp(-sharpness * dt);
}

// A null component fails both casts and yields a default id; the caller drops ids that are null.
BodyId BodyOf(Component* component) {
    if (auto* collider = dynamic_cast<Collider*>(component)) return collider->Body();
    if (auto* motor = dynamic_cast<KinematicMotor*>(component)) return motor->Body();
    return {};
}
}  // namespace

void OrbitCamera::OnCreate() {
    // Both distances start equal, so the camera does not zoom on its first update.
    targetDistance_ = currentDistance_ = std::clamp(defaultDistance, minDistance, maxDistance);
    targetVerticalAngle_ = std::clamp(defaultVerticalAngle, minVerticalAngle, maxVerticalAngle);
    planarDirection_ = ProjectOnPlane(Object().Forward(), Vec3::Up()).Normalized();
    // An object facing straight up or down has no horizontal part to use as a heading.
    if (planarDirection_.LengthSquared() == 0) planarDirection_ = Vec3::Forward();
}

// Snaps the heading and follow position to the target instead of easing there. A null target only
// clears followPoint, after which updates return early.
void OrbitCamera::SetFollowTransform(SceneObject* target) {
    followPoint = target;
    if (!target) return;
    planarDirection_ = target->Forward();
    currentFollowPosition_ = target->Position();
    followInitialised_ = true;
}

Quat OrbitCamera::Rotation() const {
    return Object().Rotation();
}

void OrbitCamera::UpdateWithInput(float dt, float zoomInput, Vec3 lookInput) {
    SceneObject* follow = followPoint.Get();
    if (!follow) return;
    // followPoint can be set without SetFollowTransform, so the first update snaps here rather
    // than gliding in from a stale position.
    if (!followInitialised_) SetFollowTransform(follow);
    const Vec3 up = follow->Up();

    // Heading about the followed object's up axis, kept in its plane.
    planarDirection_ = Quat::AngleAxis(lookInput.x * rotationSpeed, up) * planarDirection_;
    // The double cross product removes the part along up, which matters when the followed object
    // tilts. A heading parallel to up gives zero, and the previous value is then kept.
    Vec3 planar = Cross(up, Cross(planarDirection_, up)).Normalized();
    if (planar.LengthSquared() > 0) planarDirection_ = planar;
    const Quat planarRotation = Quat::LookRotation(planarDirection_, up);

    // The stored angle itself is clamped, so excess input does not pile up: with a limit of 90, a
    // push to 100 stays at 90 and reversing by 5 gives 85 at once.
    targetVerticalAngle_ =
        std::clamp(targetVerticalAngle_ - lookInput.y * rotationSpeed, minVerticalAngle, maxVerticalAngle);
    // Pitch is applied first, about the local right axis, and the heading then turns the result.
    const Quat target = planarRotation * Quat::AngleAxis(targetVerticalAngle_, Vec3::Right());
    const Quat rotation = Slerp(Object().Rotation(), target, Approach(rotationSharpness, dt)).Normalized();
    Object().SetRotation(rotation);

    // Zooming while pulled in starts from where the camera is, not from the blocked target.
    if (obstructed_ && std::abs(zoomInput) > 0) targetDistance_ = currentDistance_;
    targetDistance_ =
        std::clamp(targetDistance_ + zoomInput * distanceMovementSpeed, minDistance, maxDistance);

    currentFollowPosition_ =
        Lerp(currentFollowPosition_, follow->Position(), Approach(followingSharpness, dt));

    std::vector<BodyId> ignored;
    for (const auto& ref : ignoredColliders) {
        if (BodyId body = BodyOf(ref.Get()); !body.IsNull()) ignored.push_back(body);
    }
    const Vec3 back = -(rotation * Vec3::Forward());
    RaycastHit hit;
    // The ray reaches one radius past the wanted distance, so a surface just behind the camera
    // counts too. With distance 6 and radius 0.2 it is 6.2 long, and a hit at 4 leaves 3.8 free.
    obstructed_ = targetDistance_ > 0 &&
                  Physics::Raycast(GetWorld(), currentFollowPosition_, back,
                                   targetDistance_ + obstructionCheckRadius, obstructionLayers, ignored, hit);
    if (obstructed_) {
        const float free = std::max(hit.distance - obstructionCheckRadius, 0.0f);
        currentDistance_ += (free - currentDistance_) * Approach(obstructionSharpness, dt);
        // Easing alone would leave the camera behind the obstacle for a while. A camera at 6 with
        // 3.8 free is pulled to 3.8 at once, while one at 2 eases outwards.
        currentDistance_ = std::min(currentDistance_, free);
    } else {
        // targetDistance_ survives an obstruction, so the camera eases back to the chosen zoom
        // once the way is clear.
        currentDistance_ += (targetDistance_ - currentDistance_) * Approach(distanceMovementSharpness, dt);
    }
    Object().SetPosition(currentFollowPosition_ + back * currentDistance_);
}

void OrbitCamera::Reflect(TypeBuilder<OrbitCamera>& type) {
    // Running state such as targetDistance_ is not registered; OnCreate and the first update set
    // it up.
    type.Base<Component>()
        .Field("defaultDistance", &OrbitCamera::defaultDistance)
        .Field("minDistance", &OrbitCamera::minDistance)
        .Field("maxDistance", &OrbitCamera::maxDistance)
        .Field("distanceMovementSpeed", &OrbitCamera::distanceMovementSpeed)
        .Field("distanceMovementSharpness", &OrbitCamera::distanceMovementSharpness)
        .Field("rotationSpeed", &OrbitCamera::rotationSpeed)
        .Field("rotationSharpness", &OrbitCamera::rotationSharpness)
        .Field("followingSharpness", &OrbitCamera::followingSharpness)
        .Field("defaultVerticalAngle", &OrbitCamera::defaultVerticalAngle)
        .Field("minVerticalAngle", &OrbitCamera::minVerticalAngle)
        .Field("maxVerticalAngle", &OrbitCamera::maxVerticalAngle)
        .Field("obstructionCheckRadius", &OrbitCamera::obstructionCheckRadius)
        .Field("obstructionLayers", &OrbitCamera::obstructionLayers)
        .Field("obstructionSharpness", &OrbitCamera::obstructionSharpness)
        .Field("followPoint", &OrbitCamera::followPoint);
}

}  // namespace engine
