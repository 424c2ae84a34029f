#include "engine/render/window/PoseTracker.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/camera/OrbitCamera.h"
#include "engine/physics/KinematicMotor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SceneView.h"

namespace engine::render {
namespace {

bool SamePose(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c) {
        if (a[c] != b[c]) return false;
    }
    return true;
}

glm::mat4 Blend(const glm::mat4& a, const glm::mat4& b, float t) {
    glm::vec3 scaleA, scaleB, translationA, translationB, skew;
    glm::vec4 perspective;
    glm::quat rotationA, rotationB;
    glm::decompose(a, scaleA, rotationA, translationA, skew, perspective);
    glm::decompose(b, scaleB, rotationB, translationB, skew, perspective);
    glm::mat4 m = glm::translate(glm::mat4(1), glm::mix(translationA, translationB, t));
    m *= glm::mat4_cast(glm::slerp(rotationA, rotationB, t));
    return glm::scale(m, glm::mix(scaleA, scaleB, t));
}

}  // namespace

void PoseTracker::FixedStep(float) {
    const std::uint64_t frame = world_.GetTime().frameCount;
    auto track = [&](const SceneObject& body) {
        const glm::mat4 now = ModelMatrix(body);
        auto [it, added] = steps_.try_emplace(&body);
        Step& step = it->second;
        step.before = added ? now : step.after;
        step.after = now;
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
    if (const auto* camera = object.GetComponent<OrbitCamera>(); camera && camera->followPoint) {
        for (const SceneObject* o = camera->followPoint.Get(); o; o = o->Parent()) {
            if (steps_.contains(o)) return o;
        }
    }
    return nullptr;
}

glm::mat4 PoseTracker::DrawnPose(const SceneObject& object) const {
    const glm::mat4 pose = ModelMatrix(object);
    const SceneObject* body = MovingBodyOf(object);
    if (!body) return pose;
    const Step& step = steps_.at(body);
    const glm::mat4 bodyNow = ModelMatrix(*body);
    if (!SamePose(bodyNow, step.after)) return pose;  // moved since the step: drawn where it is
    const float alpha = world_.PhysicsStepFraction();
    // Carry the object by the body's correction: eased pose relative to where the body is.
    const glm::mat4 eased = Blend(step.before, step.after, alpha);
    return eased * glm::inverse(bodyNow) * pose;
}

}  // namespace engine::render
