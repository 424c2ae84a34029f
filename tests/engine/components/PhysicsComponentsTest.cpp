// Colliders, rigid bodies, rays and the character motor as scene components, over whole frames.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/KinematicMotor.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace components_test {
namespace {

using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Two recorders on each side prove that every component of both objects hears the contact.
engine::SceneObject& WithRecorders(engine::SceneObject& object, bool deactivateOnEnter = false) {
    // The labels join object name and suffix, as in Zone#1 and Zone#2, so each log line shows
    // which component heard the contact.
    for (const char* suffix : {"#1", "#2"}) {
        auto* r = object.AddComponent<ContactRecorder>();
        r->label = object.Name() + suffix;
        r->deactivateOnEnter = deactivateOnEnter;
    }
    return object;
}

// The world of the run owns both objects, so these pointers must not outlive it.
struct TriggerScene {
    engine::SceneObject* zone;
    engine::SceneObject* mover;
};

// The zone reaches from -1 to 1 on each axis, and the mover, a sphere of radius 0.5, starts at x =
// 6, well clear of it. Tests begin a contact by setting the mover's position.
TriggerScene MakeTriggerScene(ComponentRun& run, bool moverIsKinematic, bool deactivateZoneOnEnter = false) {
    engine::SceneObject& zone = run.Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
    WithRecorders(zone, deactivateZoneOnEnter);
    engine::SceneObject& mover = run.World().CreateObject("Mover");
    mover.SetPosition({6, 0, 0});
    mover.AddComponent<engine::SphereCollider>()->radius = 0.5f;
    // Without a rigid body the mover is a bare collider, which has to report contacts just the
    // same when code moves it.
    if (moverIsKinematic) mover.AddComponent<engine::Rigidbody>()->isKinematic = true;
    WithRecorders(mover);
    return {&zone, &mover};
}

TEST(PhysicsComponents, TriggerEnterAndExitReachEveryComponentOfBothObjectsWhenMovedByCode) {
    // Each kind gets its own ComponentRun, which also empties the shared log.
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic rigid body" : "static collider moved by code");
        ComponentRun run;
        TriggerScene s = MakeTriggerScene(run, kinematic);
        // Shows that nothing touches at the start, so the enter lines below can come only from the
        // move.
        run.Frames(2);
        EXPECT_THAT(ContactRecorder::log, IsEmpty());

        s.mover->SetPosition({0.5f, 0, 0});
        run.Frames(1);
        // At x = 0.5 the sphere lies inside the zone. Two recorders on each side give four lines,
        // and the order among them is left open.
        EXPECT_THAT(ContactRecorder::log, UnorderedElementsAre("Zone#1 enter Mover", "Zone#2 enter Mover",
                                                               "Mover#1 enter Zone", "Mover#2 enter Zone"));
        ContactRecorder::log.clear();
        run.Frames(3);
        EXPECT_THAT(ContactRecorder::log, IsEmpty()) << "staying inside is no new enter";

        s.mover->SetPosition({6, 0, 0});
        run.Frames(1);
        EXPECT_THAT(ContactRecorder::log, UnorderedElementsAre("Zone#1 exit Mover", "Zone#2 exit Mover",
                                                               "Mover#1 exit Zone", "Mover#2 exit Zone"));
    }
}

// The zone switches itself off while its own enter is being reported. The next frame must still
// end the contact for the mover, or the mover would believe for good that it is inside.
TEST(PhysicsComponents, ObjectDeactivatedInItsEnterCallbackLeavesWithAnExitForTheOtherSide) {
    ComponentRun run;
    TriggerScene s = MakeTriggerScene(run, true, /*deactivateZoneOnEnter=*/true);
    run.Frames(1);
    s.mover->SetPosition({0, 0, 0});
    run.Frames(1);
    EXPECT_FALSE(s.zone->ActiveSelf());
    // Drops the lines of the enter frame, so that only the exit is judged.
    ContactRecorder::log.clear();
    run.Frames(1);
    // The inactive zone hears nothing; the mover learns that the zone has gone.
    EXPECT_THAT(ContactRecorder::log, UnorderedElementsAre("Mover#1 exit Zone", "Mover#2 exit Zone"));
    ContactRecorder::log.clear();

    s.zone->SetActive(true);
    run.Frames(1);
    // The zone deactivates itself again on this enter, so only one of the mover's lines is asked
    // for and not the full set.
    EXPECT_THAT(ContactRecorder::log, ::testing::Contains("Mover#1 enter Zone"))
        << "back in the world, found again";
}

TEST(PhysicsComponents, DisabledColliderIsOutOfRaysAndContacts) {
    ComponentRun run;
    TriggerScene s = MakeTriggerScene(run, true);
    s.mover->SetPosition({0, 0, 0});
    run.Frames(1);
    // Drops the enter lines, leaving the log to the exits that disabling causes.
    ContactRecorder::log.clear();
    s.zone->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    run.Frames(1);
    // Only the collider is off; the zone's other components still hear that the contact ended.
    EXPECT_THAT(ContactRecorder::log, UnorderedElementsAre("Zone#1 exit Mover", "Zone#2 exit Mover",
                                                           "Mover#1 exit Zone", "Mover#2 exit Zone"));
    engine::RaycastHit hit;
    // The zone's top is at y = 1 and the mover's at 0.5, so a ray from above would meet the zone
    // first if its collider still took part.
    ASSERT_TRUE(
        engine::Physics::Raycast(run.World(), {0, 5, 0}, {0, -1, 0}, 10, engine::Physics::kAllLayers, hit));
    EXPECT_EQ(hit.object.Get(), s.mover) << "only the mover is left under the ray";
}

// Three boxes stand in line along +z: a trigger, a plain box and one on layer 3 with a rigid body.
// Which one the ray reports depends on the mask and on whether triggers count.
TEST(PhysicsComponents, RaysReportColliderObjectAndRigidBodyAndHonourLayerMasks) {
    ComponentRun run;
    engine::SceneObject& near = run.Box("Near", {0, 0, 5}, {1, 1, 1});
    engine::SceneObject& far = run.Box("Far", {0, 0, 10}, {1, 1, 1});
    far.SetLayer(3);
    far.AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::SceneObject& ghost = run.Box("Ghost", {0, 0, 2}, {1, 1, 1});
    ghost.GetComponent<engine::BoxCollider>()->isTrigger = true;
    run.Frames(1);

    struct Case {
        const char* name;
        std::uint32_t mask;
        bool hitTriggers;
        engine::SceneObject* expected;
        float distance;
    };
    // Each distance is the box's centre minus half its depth: Ghost 2 - 0.5 = 1.5, Near 5 - 0.5 =
    // 4.5, Far 10 - 0.5 = 9.5. The ray starts at the origin, so the hit's z equals its distance.
    const Case cases[] = {
        {"every layer, triggers stop rays", engine::Physics::kAllLayers, true, &ghost, 1.5f},
        {"every layer, triggers ignored", engine::Physics::kAllLayers, false, &near, 4.5f},
        {"layer 3 only", 1u << 3, false, &far, 9.5f},
        {"a layer nobody is on", 1u << 5, false, nullptr, 0},
    };
    // A reference to the run's own setting, so each assignment below changes how the next ray
    // behaves.
    bool& hitTriggers = run.Runtime().Physics().Bodies().queriesHitTriggers;
    EXPECT_TRUE(hitTriggers) << "triggers stop rays unless told otherwise";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hitTriggers = c.hitTriggers;
        engine::RaycastHit hit;
        const bool got = engine::Physics::Raycast(run.World(), {0, 0, 0}, {0, 0, 1}, 50, c.mask, hit);
        ASSERT_EQ(got, c.expected != nullptr);
        // After an expected miss there is no hit to look at.
        if (!got) continue;
        EXPECT_EQ(hit.object.Get(), c.expected);
        EXPECT_EQ(hit.collider.Get(), c.expected->GetComponent<engine::BoxCollider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
        // Only Far has a rigid body; for the others this reference stays null.
        EXPECT_EQ(hit.rigidbodyObject.Get(), c.expected == &far ? &far : nullptr);
    }
    hitTriggers = true;

    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(run.World(), {0, 0, 0}, {0, 0, 1}, 50, engine::Physics::kAllLayers,
                                         {near.GetComponent<engine::BoxCollider>()->Body()}, hit));
    EXPECT_EQ(hit.object.Get(), &ghost);

    run.World().Destroy(near);
    run.Frames(1);
    // With triggers ignored the ray passes through Ghost, and with Near gone the first thing left
    // is Far.
    hitTriggers = false;
    ASSERT_TRUE(
        engine::Physics::Raycast(run.World(), {0, 0, 0}, {0, 0, 1}, 50, engine::Physics::kAllLayers, hit));
    EXPECT_EQ(hit.object.Get(), &far) << "a destroyed collider's body is gone";
}

TEST(PhysicsComponents, DynamicBoxPushedByAForceSlidesAndItsObjectFollows) {
    ComponentRun run;
    run.Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    engine::SceneObject& pushed = run.Box("Pushed", {0, 0.5f, 0}, {1, 1, 1});
    auto* body = pushed.AddComponent<engine::Rigidbody>();
    engine::SceneObject& resting = run.Box("Resting", {0, 0.5f, 5}, {1, 1, 1});
    resting.AddComponent<engine::Rigidbody>();
    // Lets both boxes come to rest, so that later movement can come only from the push.
    run.Frames(10);
    const Vec3 restingStart = resting.Position();
    ASSERT_NEAR(pushed.Position().y, 0.5f, 0.05f) << "settled on the floor";

    // 500 over one step of 0.02 s is an impulse of 10, which gives a speed of 10 divided by the
    // mass.
    body->AddForce({500, 0, 0});  // one step's shove, as the blue hand gives
    run.Frames(1);
    EXPECT_GT(body->Velocity().x, 5.0f);
    run.Frames(50);
    EXPECT_GT(pushed.Position().x, 1.0f);
    EXPECT_NEAR(pushed.Position().y, 0.5f, 0.1f);
    // The untouched box is the control: it must not drift while its neighbour slides.
    EXPECT_NEAR(engine::Distance(resting.Position(), restingStart), 0, 0.01f);

    // Moved by code, a dynamic body is teleported, not dragged.
    pushed.SetPosition({0, 0.5f, -5});
    // After this step the box must still be at the new place, not drawn back to where the
    // simulation last had it.
    run.Frames(1);
    EXPECT_NEAR(pushed.Position().z, -5, 0.05f);
}

TEST(PhysicsComponents, BodyWithoutGravityFloats) {
    ComponentRun run;
    engine::SceneObject& floating = run.Box("Floating", {0, 3, 0}, {1, 1, 1});
    floating.AddComponent<engine::Rigidbody>()->useGravity = false;
    engine::SceneObject& falling = run.Box("Falling", {4, 3, 0}, {1, 1, 1});
    falling.AddComponent<engine::Rigidbody>();
    // Half a second of free fall is about 1.2 m under earth-like gravity, which takes the falling
    // box from 3 to about 1.8. There is no floor to stop it.
    run.Frames(25);
    EXPECT_NEAR(floating.Position().y, 3, 0.01f);
    EXPECT_LT(falling.Position().y, 2);
}

// Walks along +x at a fixed speed on stable ground and falls otherwise; counts its calls.
class WalkingController : public engine::Component, public engine::ICharacterController {
  public:
    // Static, so it can still be read after the controller is destroyed. It is not reset, so the
    // test compares two readings instead of expecting a fixed number.
    static inline int velocitySteps = 0;
    // Must be set before the first step, since UpdateVelocity reads the grounding through it.
    engine::KinematicMotor* motor = nullptr;
    void UpdateRotation(engine::Quat&, float) override {}
    void UpdateVelocity(Vec3& v, float dt) override {
        ++velocitySteps;
        const engine::CharacterMotor& character = *motor->Character();
        if (character.Grounding().isStableOnGround) {
            // Replaces the velocity on each grounded step, so speed does not build up. On a flat
            // floor the tangent is +x and the result (2, 0, 0); on a slope the walk would follow
            // the surface.
            v = character.GetDirectionTangentToSurface({1, 0, 0}, character.Grounding().groundNormal) * 2.0f;
        } else {
            // Adds to the velocity instead, so sideways speed is kept while falling; one step of
            // 0.02 s adds 0.6 m/s downwards.
            v = v + Vec3{0, -30, 0} * dt;
        }
    }
    void BeforeCharacterUpdate(float) override {}
    void PostGroundingUpdate(float) override {}
    void AfterCharacterUpdate(float) override {}
    bool IsColliderValidForCollisions(engine::BodyId) override { return true; }
    void OnGroundHit(engine::BodyId, Vec3, Vec3, bool) override {}
    void OnMovementHit(engine::BodyId, Vec3, Vec3, bool) override {}
    void ProcessHitStabilityReport(engine::BodyId, Vec3, Vec3, bool&) override {}
    void OnDiscreteCollisionDetected(engine::BodyId) override {}
};

// Follows one character through its life: dropping onto the floor, walking into a trigger, being
// teleported, and losing its controller.
TEST(PhysicsComponents, MotorWalksAFloorGroundedAndItsCapsuleTripsTriggersAsItsObject) {
    ComponentRun run;
    run.Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    engine::SceneObject& zone = run.Box("Zone", {2, 1, 0}, {1, 2, 4});
    zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
    WithRecorders(zone);
    engine::SceneObject& player = run.World().CreateObject("Player");
    // Starts 0.3 above the floor, so that the falling branch of the controller is used before the
    // walking one.
    player.SetPosition({0, 0.3f, 0});
    auto* motor = player.AddComponent<engine::KinematicMotor>();
    auto* controller = player.AddComponent<WalkingController>();
    controller->motor = motor;
    // The controller is attached only after its motor pointer is set, so no step can reach it half
    // wired.
    motor->SetController(controller);

    run.Frames(50);
    EXPECT_TRUE(motor->Character()->Grounding().isStableOnGround);
    // One second at 2 m/s, less the first steps spent dropping onto the floor.
    EXPECT_NEAR(player.Position().x, 1.85f, 0.15f);
    EXPECT_NEAR(player.Position().y, 0.0f, 0.05f);
    EXPECT_EQ(player.Position(), motor->Character()->Position());
    // The zone spans x from 1.5 to 2.5 and the player stops near 1.85, so it has entered and not
    // left. The player carries no recorders, and the zone's two hear the contact in the order they
    // were added.
    EXPECT_THAT(ContactRecorder::log, ElementsAre("Zone#1 enter Player", "Zone#2 enter Player"));
    engine::RaycastHit hit;
    run.Runtime().Physics().Bodies().queriesHitTriggers = false;  // the player stands in the zone
    // From z = -3 the ray crosses the zone's side at z = -2 before it can reach the capsule.
    ASSERT_TRUE(engine::Physics::Raycast(run.World(), player.Position() + Vec3{0, 1, -3}, {0, 0, 1}, 10,
                                         engine::Physics::kAllLayers, hit));
    EXPECT_EQ(hit.object.Get(), &player);
    // The motor itself counts as the collider of its capsule.
    EXPECT_EQ(hit.collider.Get(), motor);

    // Teleport by code: the motor follows the object instead of pulling it back.
    player.SetPosition({-5, 0, 0});
    run.Frames(1);
    // One step of walking from the new place: -5 + 2 * 0.02 = -4.96.
    EXPECT_NEAR(player.Position().x, -5 + 2 * kFrameTime, 0.02f);

    // The controller goes away: the motor stops calling it and carries on safely.
    run.World().Destroy(*controller);
    // The count is read only after this frame, so a call made while the controller was going away
    // would not upset the comparison.
    run.Frames(1);
    const int calls = WalkingController::velocitySteps;
    run.Frames(5);
    EXPECT_EQ(WalkingController::velocitySteps, calls);
    // Without a controller the motor still keeps its footing on the floor.
    EXPECT_TRUE(motor->Character()->Grounding().isStableOnGround);
}

TEST(PhysicsComponents, DeactivatedMotorLeavesTheWorldAndReturnsWhereItsObjectIs) {
    ComponentRun run;
    run.Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    engine::SceneObject& player = run.World().CreateObject("Player");
    auto* motor = player.AddComponent<engine::KinematicMotor>();
    run.Frames(2);
    engine::RaycastHit hit;
    const Vec3 from{0, 1, -3};
    // Shows first that the ray does hit the capsule, so the miss below means something.
    ASSERT_TRUE(engine::Physics::Raycast(run.World(), from, {0, 0, 1}, 10, engine::Physics::kAllLayers, hit));
    player.SetActive(false);
    // No frame runs in between: deactivating takes the capsule out of queries at once.
    EXPECT_FALSE(
        engine::Physics::Raycast(run.World(), from, {0, 0, 1}, 10, engine::Physics::kAllLayers, hit));
    // Moved while inactive, when the motor is out of the world; on activation it has to take up
    // the object's position and not its own old one.
    player.SetPosition({6, 0, 0});
    player.SetActive(true);
    EXPECT_NEAR(motor->Character()->Position().x, 6, 1e-4f);
    // Further frames must not pull the object back to the origin, where the motor was before.
    run.Frames(2);
    EXPECT_NEAR(player.Position().x, 6, 1e-3f);
}

}  // namespace
}  // namespace components_test
