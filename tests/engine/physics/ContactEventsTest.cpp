/*
 * Drives a PhysicsWorld step by step and checks the contact events it queues for trigger volumes
 * and solid bodies. A test moves or changes a body, steps, takes the queued events, keeps the
 * kinds for one pair of bodies and compares them in order. A change shows up as an event only at
 * the next step, so the order of change, step and take matters throughout. The trigger tests share
 * a fixture with one volume and one parked visitor, while the others build their own worlds. The
 * last test asks for contacts directly, without stepping.
 */
#include <gtest/gtest.h>

#include "PhysicsTestHelpers.h"

namespace engine {
namespace {

using testing::AddFloor;
using testing::DynamicBox;
using testing::EventsOf;
using testing::Involves;
using testing::kDt;
using testing::KinematicSphere;
using testing::StaticBox;
using testing::TriggerBox;

// Parking spot well away from the volumes near the origin, so a body left here touches none of
// them.
constexpr Vec3 kFar{30, 30, 30};

// Taking empties the queue, so each call returns just what happened since the previous take. Tests
// also call it and drop the result to get setup events out of the way.
std::vector<ContactEvent> StepAndTake(PhysicsWorld& world) {
    world.Step(kDt);
    return world.TakeEvents();
}

// Kinds of the events that involve both bodies, in order.
std::vector<ContactKind> KindsBetween(const std::vector<ContactEvent>& events, BodyId x, BodyId y) {
    std::vector<ContactKind> kinds;
    for (const ContactEvent& event : events) {
        // The pair matches in either order, so no test depends on which body the world reports as
        // a.
        if (Involves(event, x, y)) kinds.push_back(event.kind);
    }
    return kinds;
}

using Kinds = std::vector<ContactKind>;
constexpr ContactKind kEnter = ContactKind::TriggerEnter;
constexpr ContactKind kStay = ContactKind::TriggerStay;
constexpr ContactKind kExit = ContactKind::TriggerExit;
constexpr ContactKind kCollide = ContactKind::CollisionEnter;

// Starts each test with the volume spanning -1 to 1 on every axis and the sphere already known to
// the world but outside it. The different user ids, 7 and 9, let a test notice if the two sides of
// an event are swapped.
class TriggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BodyDesc volume = TriggerBox({0, 0, 0}, {1, 1, 1});
        volume.userId = 7;
        trigger = world.Add(volume);
        BodyDesc visitor = KinematicSphere(kFar, 0.3f);
        visitor.userId = 9;
        sphere = world.Add(visitor);
        // Uses up the first step, so that the first event a test sees comes from its own move.
        ASSERT_TRUE(StepAndTake(world).empty());
    }

    PhysicsWorld world;
    BodyId trigger, sphere;
};

TEST_F(TriggerTest, EnterStayExitFollowTheVisitorMovedByCode) {
    world.SetPose(sphere, {0.5f, 0, 0}, {});
    auto enter = StepAndTake(world);
    // Must be fatal on failure, because enter[0] is read next and an empty list has no such
    // element.
    ASSERT_EQ(KindsBetween(enter, trigger, sphere), (Kinds{kEnter}));
    const ContactEvent& event = enter[0];
    EXPECT_EQ(event.a == trigger ? event.userA : event.userB, 7u);
    EXPECT_EQ(event.a == sphere ? event.userA : event.userB, 9u);

    EXPECT_EQ(KindsBetween(StepAndTake(world), trigger, sphere), (Kinds{kStay}));
    world.SetPose(sphere, {0.9f, 0.2f, 0}, {});  // still inside
    EXPECT_EQ(KindsBetween(StepAndTake(world), trigger, sphere), (Kinds{kStay}));
    world.SetPose(sphere, {1.5f, 0, 0}, {});  // 0.2 m clear of the face
    EXPECT_EQ(KindsBetween(StepAndTake(world), trigger, sphere), (Kinds{kExit}));
    // An exit is reported once; a separated pair then stays silent.
    EXPECT_TRUE(StepAndTake(world).empty());
}

TEST_F(TriggerTest, PassingThroughAThinTriggerExitsOnTheFarSide) {
    // Cached contacts follow the bodies rigidly: after a jump through a thin volume they would
    // still show the visitor deep inside, from the side where it came in. The slab is turned
    // so that its bounding box still holds the sphere that has left it along its normal.
    BodyDesc slabDesc = TriggerBox({10, 0, 0}, {0.05f, 1, 1});
    slabDesc.rotation = Quat::AngleAxis(45, Vec3::Up());
    BodyId slab = world.Add(slabDesc);
    Vec3 center{10, 0, 0}, normal = slabDesc.rotation * Vec3::Right();
    struct Case {
        const char* name;
        void (PhysicsWorld::*move)(BodyId, Vec3, Quat);
    };
    // Both ways of moving share one signature, so a member pointer runs the same path through
    // each.
    const Case cases[] = {{"teleported", &PhysicsWorld::SetPose},
                          {"moved kinematically", &PhysicsWorld::MoveKinematic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.SetPose(sphere, center - normal * 0.8f, {});
        StepAndTake(world);
        Kinds seen;
        // Distances along the normal from the slab's centre. The sphere (radius 0.3) touches while
        // it is within 0.05 + 0.3 = 0.35: -0.25 is inside, 0.45 is out by 0.1. At 0.45 it is
        // offset about 0.32 on x and z, so it reaches about 0.62, still within the slab's bounding
        // box of about 0.74.
        for (float along : {-0.25f, 0.45f, 0.5f}) {
            (world.*c.move)(sphere, center + normal * along, {});
            for (ContactKind kind : KindsBetween(StepAndTake(world), slab, sphere))
                seen.push_back(kind);
        }
        // The first position gives the enter, the second the exit, the third nothing. A contact
        // kept from the near side would show up as a stay instead.
        EXPECT_EQ(seen, (Kinds{kEnter, kExit}));
    }
}

TEST_F(TriggerTest, DisablingOrRemovingAVisitorInsideExitsAtTheNextStep) {
    world.SetPose(sphere, {0, 0, 0}, {});
    StepAndTake(world);
    world.SetEnabled(sphere, false);
    EXPECT_EQ(KindsBetween(StepAndTake(world), trigger, sphere), (Kinds{kExit}));
    EXPECT_TRUE(StepAndTake(world).empty());
    // The sphere has not moved, yet being enabled again counts as a new entry, not as a stay.
    world.SetEnabled(sphere, true);
    EXPECT_EQ(KindsBetween(StepAndTake(world), trigger, sphere), (Kinds{kEnter}));

    world.Remove(sphere);
    auto events = StepAndTake(world);
    ASSERT_EQ(KindsBetween(events, trigger, sphere), (Kinds{kExit}));
    // The exit still carries the removed body's id, which is no longer valid, so a receiver has to
    // recognise the body by the user id stored in the event.
    EXPECT_FALSE(world.IsValid(events[0].a == sphere ? events[0].a : events[0].b));
    EXPECT_EQ(events[0].a == sphere ? events[0].userA : events[0].userB, 9u);
}

TEST_F(TriggerTest, DisablingTheTriggerItselfExitsItsVisitors) {
    world.SetPose(sphere, {0, 0, 0}, {});
    StepAndTake(world);
    world.SetEnabled(trigger, false);
    EXPECT_EQ(KindsBetween(StepAndTake(world), trigger, sphere), (Kinds{kExit}));
}

TEST_F(TriggerTest, AStaticColliderMovedByCodeEntersAndExits) {
    // A collider without a rigid body that code moves around (a launched hand).
    BodyId hand = world.Add(StaticBox(kFar + Vec3{1, 0, 0}, {0.1f, 0.1f, 0.1f}));
    StepAndTake(world);
    // The hand spans 0.85 to 1.05 in y, so it straddles the volume's top face at 1.
    world.SetPose(hand, {0, 0.95f, 0}, {});
    EXPECT_EQ(KindsBetween(StepAndTake(world), trigger, hand), (Kinds{kEnter}));
    // This puts the hand on top of the parked sphere; filtering by pair keeps anything those two
    // report out of the result.
    world.SetPose(hand, kFar, {});
    EXPECT_EQ(KindsBetween(StepAndTake(world), trigger, hand), (Kinds{kExit}));
}

TEST_F(TriggerTest, TurningATriggerSolidExitsAndCollides) {
    world.SetPose(sphere, {0, 0, 0}, {});
    StepAndTake(world);
    world.SetTrigger(trigger, false);
    // Both events come from the same step, the exit before the collision. The following step is
    // silent because a lasting solid contact has no stay event.
    EXPECT_EQ(KindsBetween(StepAndTake(world), trigger, sphere), (Kinds{kExit, kCollide}));
    EXPECT_TRUE(KindsBetween(StepAndTake(world), trigger, sphere).empty());
}

TEST_F(TriggerTest, EventsWaitUntilTakenInTheOrderFound) {
    world.SetPose(sphere, {0, 0, 0}, {});
    // Nothing is taken between the three steps, so their events pile up in one queue.
    world.Step(kDt);
    world.Step(kDt);
    world.SetPose(sphere, kFar, {});
    world.Step(kDt);
    EXPECT_EQ(KindsBetween(world.TakeEvents(), trigger, sphere), (Kinds{kEnter, kStay, kExit}));
    EXPECT_TRUE(world.TakeEvents().empty());
}

TEST_F(TriggerTest, NoStepNoEvents) {
    world.SetPose(sphere, {0, 0, 0}, {});
    // A step of zero length looks for no contacts, even though the sphere now sits inside the
    // volume.
    world.Step(0);
    EXPECT_TRUE(world.TakeEvents().empty());
}

TEST(ContactEventTest, AFallingBoxReportsOneCollisionWithTheFloorAndPassesATrigger) {
    PhysicsWorld world;
    BodyId floor = AddFloor(world);
    BodyId volume = world.Add(TriggerBox({0, 3, 0}, {1, 0.5f, 1}));
    BodyId box = world.Add(DynamicBox({0, 6, 0}, {0.5f, 0.5f, 0.5f}, 1));
    Kinds withFloor, withTrigger;
    ContactEvent landing{};
    // 180 steps of 1/60 s give the box three seconds to fall through the volume and settle.
    for (int i = 0; i < 180; ++i) {
        for (const ContactEvent& event : StepAndTake(world)) {
            if (Involves(event, floor, box)) {
                withFloor.push_back(event.kind);
                landing = event;
            }
            // Stays repeat for as long as the box is inside, so runs of one kind are folded into
            // one entry. Floor events are not folded, so a second landing would fail the test.
            if (Involves(event, volume, box) && (withTrigger.empty() || withTrigger.back() != event.kind)) {
                withTrigger.push_back(event.kind);
            }
        }
    }
    EXPECT_EQ(withFloor, (Kinds{kCollide}));
    EXPECT_EQ(withTrigger, (Kinds{kEnter, kStay, kExit}));
    // The normal points from b towards a.
    Vec3 bToA = world.Position(landing.a) - world.Position(landing.b);
    EXPECT_GT(Dot(landing.normal, bToA), 0);
    // The box's half height is 0.5 and the floor's top is y = 0, so its centre comes to rest near
    // 0.5.
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.02f);
}

TEST(ContactEventTest, KinematicBodiesCollideWithKinematicAndStaticBodiesButStaticsDoNot) {
    PhysicsWorld world;
    BodyId monster = world.Add(KinematicSphere(kFar, 0.5f));
    BodyId player = world.Add(KinematicSphere({0, 0, 0}, 0.5f));
    BodyId wall = world.Add(StaticBox({0, 0, 5}, {2, 2, 0.5f}));
    BodyId crate = world.Add(StaticBox({0, 0, 5.5f}, {0.5f, 0.5f, 0.5f}));  // overlaps the wall
    StepAndTake(world);

    // The radii add up to 1.0, so centres 0.9 apart overlap by 0.1.
    world.MoveKinematic(monster, {0.9f, 0, 0}, {});
    EXPECT_EQ(KindsBetween(StepAndTake(world), monster, player), (Kinds{kCollide}));
    EXPECT_TRUE(KindsBetween(StepAndTake(world), monster, player).empty());  // still touching
    // Back at its post and in again: a second, separate contact.
    world.SetPose(monster, kFar, {});
    StepAndTake(world);
    world.SetPose(monster, {0, 0, 0.95f}, {});
    EXPECT_EQ(KindsBetween(StepAndTake(world), monster, player), (Kinds{kCollide}));

    // Resting against the wall within the touch distance, without overlap.
    world.SetPose(player, {0, 0, 4.5f - 0.5f - PhysicsWorld::kTouchDistance * 0.5f}, {});
    EXPECT_EQ(KindsBetween(StepAndTake(world), player, wall), (Kinds{kCollide}));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(KindsBetween(StepAndTake(world), wall, crate).empty());
}

TEST(ContactEventTest, LayersThatDoNotCollideNeitherTouchNorReport) {
    PhysicsWorld world;
    BodyId floor = AddFloor(world);
    BodyDesc ghostDesc = DynamicBox({0, 1, 0}, {0.5f, 0.5f, 0.5f}, 1);
    ghostDesc.layer = 5;
    BodyId ghost = world.Add(ghostDesc);
    world.SetLayerCollision(0, 5, false);
    // Set as (0, 5) and read as (5, 0): the layer rule holds both ways round.
    EXPECT_FALSE(world.LayersCollide(5, 0));
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(KindsBetween(StepAndTake(world), floor, ghost).empty());
    EXPECT_LT(world.Position(ghost).y, -1.0f);
    EXPECT_TRUE(world.ContactTest(floor, 0.1f).empty());

    // Allowed again while it overlaps the floor: they touch again.
    world.SetPose(ghost, {0, 0.3f, 0}, {});
    world.SetLayerCollision(5, 0, true);
    EXPECT_EQ(KindsBetween(StepAndTake(world), floor, ghost), (Kinds{kCollide}));
}

TEST(ContactEventTest, ContactTestListsTouchingBodiesWithNormalsTowardsTheQuery) {
    PhysicsWorld world;
    BodyId floor = AddFloor(world);
    BodyDesc ballDesc = KinematicSphere({0, 0.49f, 0}, 0.5f);
    BodyId ball = world.Add(ballDesc);
    BodyId nearby = world.Add(StaticBox({2, 0.5f, 0}, {0.5f, 0.5f, 0.5f}));
    auto contacts = world.ContactTest(ball);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].body, floor);
    // Negative separation is depth: the ball's lowest point is at 0.49 - 0.5 = -0.01.
    EXPECT_NEAR(contacts[0].separation, -0.01f, 1e-3f);
    EXPECT_NEAR(contacts[0].normal.y, 1.0f, 1e-3f);

    world.SetPose(ball, {0.99f, 0.6f, 0}, {});  // 0.51 m from the box's face, 0.1 m above the floor
    EXPECT_TRUE(world.ContactTest(ball).empty());
    // The gaps are 0.01 to the box and 0.1 to the floor. The default reach finds neither, while
    // 0.2 covers both.
    contacts = world.ContactTest(ball, 0.2f);
    ASSERT_EQ(contacts.size(), 2u);
    // Accepts the contacts in either order; a positive separation means a gap, not an overlap.
    for (const BodyContact& contact : contacts) {
        EXPECT_TRUE(contact.body == floor || contact.body == nearby);
        EXPECT_GT(contact.separation, 0);
    }
}

}  // namespace
}  // namespace engine
