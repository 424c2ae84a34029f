// Keyframe clips: sampling between and beyond their keys, an animator posing a door's leaf from
// the clip of its current state, and clip files that are refused by name.

#include <gtest/gtest.h>

#include "FixtureContent.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AssetDb.h"
#include "engine/scene/SceneInstantiator.h"

namespace engine::test {
namespace {

// Checks keyframe clips at three levels: sampling a clip built by hand, animators posing doors
// made from fixture prefabs, and loading clip files through the asset database. The door tests
// advance the world in fixed steps of this length, so a number of frames stands for an exact clip
// time, 25 frames being half a second. Log lines are shared by the whole process, so they are
// drained before the work under test and read after it.
constexpr float kFrame = 0.02f;

// Compares each axis within a thousandth, and `what` names the case when a table row fails.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Two seconds: along x in the first, up y in the second; a quarter turn about y over both.
AnimationClip Slide(bool loop) {
    AnimationClip clip;
    clip.length = 2;
    clip.loop = loop;
    // No scale keys are given, so sampling must leave the scale unset and not report a default
    // one.
    ClipTrack track;
    track.position.keys = {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {2, 4, 0}}};
    track.rotation.keys = {{0, Quat::Identity()}, {2, Quat::Euler(0, 90, 0)}};
    clip.tracks.push_back(track);
    return clip;
}

// `stateTime` is time spent in the state, not in the clip, so it may run past the clip's two
// seconds.
struct SampleCase {
    const char* name;
    bool loop;
    float stateTime;
    Vec3 position;
    float yawDegrees;
};

// At 0.5 s the position is halfway to the key at 1 s, so x is 1, while the rotation has covered a
// quarter of its two seconds: 90 / 4 = 22.5 degrees. Looping at 5.5 s leaves 1.5 s after two full
// rounds, which gives the same pose as the 1.5 s row.
const SampleCase kSampleCases[] = {
    {"start", false, 0, {0, 0, 0}, 0},
    {"between the first keys", false, 0.5f, {1, 0, 0}, 22.5f},
    {"on a middle key", false, 1, {2, 0, 0}, 45},
    {"between the last keys", false, 1.5f, {2, 2, 0}, 67.5f},
    {"end", false, 2, {2, 4, 0}, 90},
    {"held after the end", false, 3.5f, {2, 4, 0}, 90},
    {"looping wraps past the end", true, 2.5f, {1, 0, 0}, 22.5f},
    {"looping wraps twice", true, 5.5f, {2, 2, 0}, 67.5f},
};

TEST(AnimationClipSampling, PositionsLerpAndRotationsSlerpBetweenKeys) {
    for (const SampleCase& c : kSampleCases) {
        const AnimationClip clip = Slide(c.loop);
        const TrackPose pose = clip.Sample(clip.tracks[0], c.stateTime);
        // Both channels are optional, so they must be present before they are dereferenced below.
        ASSERT_TRUE(pose.position && pose.rotation) << c.name;
        EXPECT_FALSE(pose.scale) << c.name << ": an unkeyed channel is left alone";
        ExpectNear(*pose.position, c.position, c.name);
        EXPECT_NEAR(Angle(*pose.rotation, Quat::Identity()), c.yawDegrees, 0.05f) << c.name;
        // The angle above has no sign or axis; comparing forward vectors also catches a turn the
        // wrong way or about another axis.
        ExpectNear(pose.rotation->Forward(), Quat::Euler(0, c.yawDegrees, 0).Forward(), c.name);
    }
}

class SwingDoorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterEngineTypes();
        log::TakeLines();
        door = instantiator.InstantiatePrefab("Swing Door");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use `door`
        // without checking it.
        ASSERT_NE(door, nullptr);
        leaf = door->FindChild("Frame")->FindChild("Leaf");
        animator = door->GetComponent<Animator>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    // The size of the leaf's whole turn from rest, in degrees; it equals the yaw as long as the
    // leaf turns about y alone.
    float LeafYaw() const { return Angle(leaf->LocalRotation(), Quat::Identity()); }

    // Members are built in this order: the instantiator takes the world and the assets, and the
    // scene exists before SetUp makes the door.
    World world;
    AssetDb assets{kContent};
    SceneInstantiator instantiator{world, assets};
    Scene& scene = world.CreateScene("Test", 0);
    SceneObject* door = nullptr;
    SceneObject* leaf = nullptr;
    Animator* animator = nullptr;
};

TEST_F(SwingDoorTest, TheLeafSwingsOnceTheStateSaysOpenAndStaysOpen) {
    Frames(10);
    EXPECT_EQ(animator->CurrentState(), "Closed");
    EXPECT_NEAR(LeafYaw(), 0, 1e-3f) << "the closed state has no clip";
    ExpectNear(leaf->LocalPosition(), {0, 0, 0}, "closed");

    animator->SetTrigger("Open");
    Frames(25);  // half a second of the one-second swing
    // One frame turns the leaf 90 * 0.02 = 1.8 degrees, so the 0.1 tolerance also catches a swing
    // that starts one frame early or late.
    EXPECT_NEAR(LeafYaw(), 45, 0.1f);
    ExpectNear(leaf->LocalPosition(), {-0.5f, 0, -0.5f}, "half open");
    Frames(50);
    EXPECT_NEAR(LeafYaw(), 90, 0.1f);
    ExpectNear(leaf->LocalPosition(), {-1, 0, -1}, "open, held at the clip's end");
    EXPECT_TRUE(log::TakeLines().empty());
}

TEST_F(SwingDoorTest, EnteringTheStateAgainPlaysTheClipFromItsStart) {
    animator->Play("Open");
    Frames(25);
    EXPECT_NEAR(LeafYaw(), 45, 0.1f);
    animator->Play("Closed");
    Frames(5);
    EXPECT_NEAR(LeafYaw(), 45, 0.1f) << "a state without a clip leaves the pose";
    animator->Play("Open");
    Frames(1);
    // One frame into a fresh swing is 1.8 degrees; had the clip gone on from where it was left,
    // the leaf would be near 46.8.
    EXPECT_NEAR(LeafYaw(), 90 * kFrame, 0.1f);
}

TEST_F(SwingDoorTest, AClipWithoutLengthIsNamedAndHoldsItsFirstPose) {
    SceneObject* flat = instantiator.InstantiatePrefab("Flat Door");
    ASSERT_NE(flat, nullptr);
    Frames(1);
    std::string errors;
    for (auto& line : log::TakeLines())
        errors += line.text + "\n";
    EXPECT_NE(errors.find("clip \"clips/No Length\" field \"length\" is 0"), std::string::npos) << errors;
    Frames(10);
    // With no length there is no time to play through, so the scale must still be that of the
    // first key after many frames.
    ExpectNear(flat->FindChild("Frame")->FindChild("Leaf")->LocalScale(), {2, 2, 2}, "first pose");
}

TEST(AnimationClipFiles, KeysOutOfOrderAreRefusedNamingTheFileAndField) {
    RegisterEngineTypes();
    log::TakeLines();
    AssetDb assets{kContent};
    EXPECT_FALSE(assets.Get<AnimationClip>("clips/Backwards Keys"));
    std::string errors;
    for (auto& line : log::TakeLines()) {
        if (line.level == log::Level::Error) errors += line.text + "\n";
    }
    EXPECT_NE(errors.find("clips/Backwards Keys.json"), std::string::npos) << errors;
    // Items and keys count from zero, so this names the second scale key of the first track.
    EXPECT_NE(errors.find("field \"tracks\": item 0: field \"scale\": key 1 at 0.2"), std::string::npos)
        << errors;
    // The same database still loads a good clip after refusing a bad one.
    EXPECT_TRUE(assets.Get<AnimationClip>("clips/Swing"));
}

}  // namespace
}  // namespace engine::test
