/*
 * Eases moving bodies between physics steps. Each fixed step stores, per non-kinematic rigid body
 * and per motor, the pose it had at the previous step and the one it has now. Drawing finds which
 * stored body an object moves with, blends that body's two poses by the physics step fraction and
 * carries the object along. The map's keys are only compared as addresses; the body that gets read
 * comes from walking live parents.
 */
#include "engine/render/window/PoseTracker.h"

#include "engine/camera/OrbitCamera.h"
#include "engine/physics/KinematicMotor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SceneView.h"

namespace engine::render {
namespace {}  // namespace

PoseTracker::Pose PoseTracker::PoseOf(const SceneObject& object) {
    return {object.Position(), object.Rotation(), object.LossyScale()};
}

void PoseTracker::FixedStep(float) {
    const std::uint64_t frame = world_.GetTime().frameCount;
    auto track = [&](const SceneObject& body) {
        const Pose now = PoseOf(body);
        auto [it, added] = steps_.try_emplace(&body);
        Step& step = it->second;
        // A body seen for the first time has no earlier pose, so both ends are the same and it is
        // drawn without easing.
        step.before = added ? now : step.after;
        step.after = now;
        // With a limit of 10, a body last stepped in frame 100 survives a step in frame 110 and is
        // dropped by one in frame 111.
        step.frame = frame;
    };
    for (const Rigidbody* body : world_.FindAll<Rigidbody>()) {
        if (!body->isKinematic) track(body->Object());
    }
    for (const KinematicMotor* motor : world_.FindAll<KinematicMotor>())
        track(motor->Object());
    // Bodies gone or stopped for a while are forgotten.
    std::erase_if(steps_,
                  [frame](const auto& entry) { return entry.second.frame + kForgetAfterFrames < frame; });
}

const SceneObject* PoseTracker::MovingBodyOf(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (steps_.contains(o)) return o;
    }
    // Reached only when neither the camera nor a parent of it is tracked; the followed point's own
    // parents are then searched, nearest first.
    if (const auto* camera = object.GetComponent<OrbitCamera>(); camera && camera->followPoint) {
        for (const SceneObject* o = camera->followPoint.Get(); o; o = o->Parent()) {
            if (steps_.contains(o)) return o;
        }
    }
    return nullptr;
}

Mat4 PoseTracker::DrawnPose(const SceneObject& object) const {
    const Mat4 pose = ModelMatrix(object);
    const SceneObject* body = MovingBodyOf(object);
    if (!body) return pose;
    const Step& step = steps_.at(body);
    const Pose bodyNow = PoseOf(*body);
    if (!(bodyNow == step.after)) return pose;  // moved since the step: drawn where it is
    const float t = world_.PhysicsStepFraction();
    // Carry the object by the body's correction: eased pose relative to where the body is.
    const Mat4 eased = Mat4::Pose(Lerp(step.before.position, step.after.position, t),
                                  Slerp(step.before.rotation, step.after.rotation, t),
                                  Lerp(step.before.scale, step.after.scale, t));
    // If the body went from x 0 to x 2 and t is 0.25, it is eased to 0.5, so an object at x 3 is
    // drawn at 1.5, keeping its offset of 1.
    return eased * Mat4::Pose(bodyNow.position, bodyNow.rotation, bodyNow.scale).Inverse() * pose;
}

}  // namespace engine::render
