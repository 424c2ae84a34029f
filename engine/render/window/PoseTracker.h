#pragma once
// Smooth motion between physics steps. Bodies move at the physics rate (50 Hz) while frames
// are drawn at 60 or 120 Hz; drawing a body where it stood at the last step makes it judder.
// After every step the tracker remembers where each moving body (rigid body or character
// motor) was before and after it, and a frame draws the body between the two by how far the
// physics clock has run into the next step. A body moved outside physics (a teleport, a
// tween) is drawn where it is. Objects below a moving body, and a camera following one,
// move with it.

#include <unordered_map>

#include "engine/core/Matrix.h"
#include "engine/core/World.h"

namespace engine::render {

class PoseTracker final : public FrameSystem {
  public:
    explicit PoseTracker(World& world) : world_(world) {}
    void FixedStep(float dt) override;

    // Where the object is drawn this frame.
    Mat4 DrawnPose(const SceneObject& object) const;

  private:
    static constexpr std::uint64_t kForgetAfterFrames = 10;
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::One();
        bool operator==(const Pose&) const = default;
    };
    struct Step {
        Pose before;
        Pose after;
        std::uint64_t frame = 0;
    };
    static Pose PoseOf(const SceneObject& object);
    // The body whose easing the object shares: itself, an ancestor, or what its camera follows.
    const SceneObject* MovingBodyOf(const SceneObject& object) const;

    World& world_;
    std::unordered_map<const SceneObject*, Step> steps_;
};

}  // namespace engine::render
