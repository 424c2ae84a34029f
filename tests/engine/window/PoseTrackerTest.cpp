// Falling bodies drawn between their last two physics steps: at 60 frames a second against
// 50 steps, a drawn pose that sat where the body stood at its last step would judder.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/window/PoseTracker.h"
#include "engine/runtime/Runtime.h"

namespace engine::render {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// Members are built in declaration order, so the runtime exists before the tracker takes its
// world, and on the way out the tracker goes first.
class PoseTrackerTest : public ::testing::Test {
  protected:
    // Static because it initialises a member while the fixture is still being built. The echo goes
    // off before the engine starts, and the destructor turns it back on for later tests.
    static std::unique_ptr<Runtime> EngineOnly() {
        log::SetEchoToStderr(false);
        RuntimeOptions options;
        options.contentDir = CLASPRIG_CONTENT_DIR;
        return std::make_unique<Runtime>(options);
    }
    PoseTrackerTest() { world().AddSystem(tracker); }
    // The world is handed the tracker by reference, so it has to let go before the tracker member
    // is destroyed.
    ~PoseTrackerTest() override {
        world().RemoveSystem(tracker);
        log::SetEchoToStderr(true);
    }
    World& world() { return runtime->GetWorld(); }
    SceneObject& Body(const char* name, Vec3 at) {
        SceneObject& object = world().CreateObject(name);
        object.SetPosition(at);
        object.AddComponent<BoxCollider>();
        object.AddComponent<Rigidbody>();
        return object;
    }
    float DrawnY(const SceneObject& object) { return tracker.DrawnPose(object).Position().y; }

    std::unique_ptr<Runtime> runtime = EngineOnly();
    PoseTracker tracker{world()};
};

TEST_F(PoseTrackerTest, AFallingBodyIsDrawnBetweenItsLastTwoStepsByTheStepFraction) {
    SceneObject& body = Body("Falling", {0, 50, 0});
    SceneObject& child = world().CreateObject("Label", &body);
    child.SetLocalPosition({0, 1, 0});
    runtime->StepFrames(20, kFrameTime);
    float previous = body.Position().y;
    int eased = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const float before = body.Position().y;
        runtime->Step(kFrameTime);
        const float now = body.Position().y;
        // A frame advances 50/60 of a step, so about one frame in six runs none and leaves y
        // alone; the older pose must then stay as it was.
        if (now != before) previous = before;  // a physics step ran this frame
        const float fraction = world().PhysicsStepFraction();
        // With previous 10, now 9 and a fraction of 0.25 the body is expected at 9.75.
        const float expected = previous + (now - previous) * fraction;
        EXPECT_NEAR(DrawnY(body), expected, 1e-3f) << "frame " << frame;
        // What hangs below the body is carried with it.
        EXPECT_NEAR(DrawnY(child) - DrawnY(body), 1, 1e-3f) << "frame " << frame;
        // Guards against a run where every fraction sits near 0 or 1, which would pass without any
        // blending.
        eased += fraction > 0.05f && fraction < 0.95f ? 1 : 0;
    }
    EXPECT_GT(eased, 10) << "most frames fall between two steps";
}

TEST_F(PoseTrackerTest, ABodyMovedByCodeIsDrawnWhereItIs) {
    SceneObject& body = Body("Teleported", {0, 50, 0});
    runtime->StepFrames(20, kFrameTime);
    // No frame runs after the move, so a blend with the fall near y 50 would show up here.
    body.SetPosition({10, 5, 0});
    EXPECT_FLOAT_EQ(DrawnY(body), 5);
    EXPECT_FLOAT_EQ(tracker.DrawnPose(body).Position().x, 10);
}

}  // namespace
}  // namespace engine::render
