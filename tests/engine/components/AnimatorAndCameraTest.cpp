// The orbit camera: angle and distance limits, turning about the followed up axis, obstruction.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ComponentTestSupport.h"
#include "engine/camera/OrbitCamera.h"
#include "engine/physics/Collider.h"

namespace components_test {
namespace {

using engine::Vec3;

// Drives an orbit camera directly with chosen zoom and look input and checks where it ends up
// around a followed object. MakeRig builds the pair in the world of the given run, and the tests
// then call UpdateWithInput themselves. The camera keeps its angles and distances between calls,
// so the order of the calls matters. The rig only points at objects in that world and must not be
// used after the run ends.
struct CameraRig {
    engine::SceneObject* follow;
    engine::OrbitCamera* camera;
};

CameraRig MakeRig(ComponentRun& run) {
    engine::SceneObject& follow = run.World().CreateObject("Head");
    follow.SetPosition({0, 1.6f, 0});
    follow.AddComponent<engine::SphereCollider>()->radius = 0.3f;  // the character's own body
    engine::SceneObject& cameraObject = run.World().CreateObject("Camera");
    auto* camera = cameraObject.AddComponent<engine::OrbitCamera>();
    camera->minDistance = 1;
    camera->maxDistance = 8;
    camera->minVerticalAngle = -60;
    camera->maxVerticalAngle = 70;
    camera->SetFollowTransform(&follow);
    // The sphere surrounds the very point the camera looks at, so without this entry the
    // character's own body could count as an obstruction.
    camera->ignoredColliders.push_back(follow.GetComponent<engine::SphereCollider>());
    return {&follow, camera};
}

TEST(OrbitCamera, VerticalAngleAndDistanceStayWithinLimits) {
    ComponentRun run;
    CameraRig rig = MakeRig(run);
    struct Case {
        const char* name;
        float zoom;
        Vec3 look;
        float angle;
        float distance;
    };
    // The cases run in order on one camera, and each starts from what the last one left. The zoom
    // rows have no look input and so keep the 70 degrees reached before them; the first two rows
    // keep the starting distance of 6.
    const Case cases[] = {
        {"look far up", 0, {0, 1000, 0}, -60, 6},
        {"look far down", 0, {0, -1000, 0}, 70, 6},
        {"zoom far out", 100, {}, 70, 8},
        {"zoom far in", -100, {}, 70, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.camera->UpdateWithInput(kFrameTime, c.zoom, c.look);
        EXPECT_FLOAT_EQ(rig.camera->VerticalAngle(), c.angle);
        EXPECT_FLOAT_EQ(rig.camera->TargetDistance(), c.distance);
    }
    // The limits apply to the target distance at once, while the actual distance may take a number
    // of frames to settle at 1.
    for (int i = 0; i < 100; ++i)
        rig.camera->UpdateWithInput(kFrameTime, 0, {});
    EXPECT_NEAR(rig.camera->CurrentDistance(), 1, 1e-3f);
    const Vec3 offset = rig.camera->Object().Position() - rig.follow->Position();
    EXPECT_NEAR(offset.Length(), 1, 1e-3f);
    // Looking 70 degrees down puts the camera above the followed point, behind it.
    EXPECT_GT(offset.y, 0.9f);
    // The camera's forward must run against the offset, that is, straight back at the followed
    // point.
    EXPECT_NEAR(engine::Dot(rig.camera->Rotation().Forward(), -offset.Normalized()), 1, 1e-3f);
}

TEST(OrbitCamera, LookXTurnsAboutTheFollowedUpAxis) {
    ComponentRun run;
    CameraRig rig = MakeRig(run);
    rig.camera->UpdateWithInput(kFrameTime, 0, {});
    rig.camera->UpdateWithInput(kFrameTime, 0, {90, 0, 0});
    // The camera starts out pitched 20 degrees down, so after the quarter turn the x part of its
    // forward is cos 20, about 0.94, and not 1.
    const Vec3 forward = rig.camera->Rotation().Forward();
    EXPECT_NEAR(forward.x, std::cos((20.0f * std::numbers::pi_v<float> / 180.0f)), 2e-3f)
        << "quarter turn from +z to +x";
    // A tilted follow point tilts the turning axis with it.
    rig.follow->SetRotation(engine::Quat::AngleAxis(90, {1, 0, 0}));
    rig.camera->UpdateWithInput(kFrameTime, 0, {45, 0, 0});
    // The pitch is measured against the tilted up axis: turning 45 degrees about it leaves the
    // view 20 degrees below its level plane, so the dot product stays near -sin 20, about -0.34.
    EXPECT_NEAR(engine::Dot(rig.camera->Rotation().Forward(), rig.follow->Up()),
                -std::sin((20.0f * std::numbers::pi_v<float> / 180.0f)), 0.02f);
}

TEST(OrbitCamera, WallBehindPullsTheCameraInButItsOwnCharacterDoesNot) {
    ComponentRun run;
    CameraRig rig = MakeRig(run);
    // With every vertical angle at zero the camera sits level behind the head, so the expected
    // distances can be read along z alone.
    rig.camera->defaultVerticalAngle = 0;
    rig.camera->minVerticalAngle = 0;
    rig.camera->maxVerticalAngle = 0;
    run.Box("Wall", {0, 1.6f, -3}, {10, 10, 0.5f});
    // Something the character carries on its back, between the eyes and the wall.
    engine::SceneObject& backpack = run.Box("Backpack", {0, 1.6f, -1}, {0.5f, 0.5f, 0.5f});
    rig.camera->ignoredColliders.push_back(backpack.GetComponent<engine::BoxCollider>());
    run.Frames(1);
    rig.camera->UpdateWithInput(kFrameTime, 0, {0, 1, 0});  // re-reads the zero limits
    for (int i = 0; i < 10; ++i)
        rig.camera->UpdateWithInput(kFrameTime, 0, {});
    EXPECT_TRUE(rig.camera->IsObstructed());
    // The wall is 0.5 thick and centred 3 behind the head, so its near face is at 2.75; the camera
    // stops short of that by the radius of its check.
    EXPECT_NEAR(rig.camera->CurrentDistance(), 2.75f - rig.camera->obstructionCheckRadius, 0.01f);
    // An obstruction shortens the current distance only; the wanted distance of 6 is kept.
    EXPECT_FLOAT_EQ(rig.camera->TargetDistance(), 6);

    // Removes the backpack, the last entry added, and leaves the head's sphere ignored. The
    // backpack's near face is at 1 - 0.25 = 0.75, and one update must be enough to bring the
    // camera in front of it.
    rig.camera->ignoredColliders.pop_back();
    rig.camera->UpdateWithInput(kFrameTime, 0, {});
    EXPECT_NEAR(rig.camera->CurrentDistance(), 0.75f - rig.camera->obstructionCheckRadius, 0.01f)
        << "no longer ignored, the backpack blocks the view";
}

}  // namespace
}  // namespace components_test
