// Collectables through play: touched by the body or a hand, collected once, reported once, and
// silent and done from the start when their quest was already cleared.

#include <gtest/gtest.h>

#include "InteractablesRun.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/chapter/GameManager.h"
#include "game/interactables/Clasprig.h"
#include "game/interactables/CollectableObject.h"
#include "game/interactables/SafeBarrier.h"

using interactables_test::InteractablesRun;
using Steps = std::vector<int>;
using Heard = std::vector<std::string>;

namespace {

// An object with no renderer, no materials or an empty first slot gives "", so a comparison fails
// with a readable value instead of crashing.
std::string FirstMaterial(engine::SceneObject& object) {
    auto* mesh = object.GetComponent<engine::MeshRenderer>();
    return mesh && !mesh->materials.empty() && mesh->materials.front() ? mesh->materials.front()->name : "";
}

// Demands the complete change: the wall collider is off, and every piece is non-kinematic with its
// own collider on. One piece left behind makes the answer false. Bodies and colliders are matched
// by index.
bool Collapsed(InteractablesRun& level) {
    auto& barrier = *level.Find("/Level/Barrier").GetComponent<SafeBarrier>();
    bool collapsed = !barrier.wallCollider->Enabled();
    for (std::size_t i = 0; i < barrier.componentBodies.size(); ++i) {
        collapsed = collapsed && !barrier.componentBodies[i]->isKinematic &&
                    barrier.ComponentColliders()[i] && barrier.ComponentColliders()[i]->Enabled();
    }
    return collapsed;
}

}  // namespace

TEST(CollectableTest, TheBodyCollectsEachKindOnceWithItsLookAndSound) {
    struct Case {
        const char* path;
        int step;
        // Whether the object itself is still active once collected; of these four only the switch
        // is.
        bool staysShown;
        Heard heard;
    };
    const Case cases[] = {
        {"/Level/Battery", 0, false, {}},
        {"/Level/Switch", 1, true, {"Switch"}},
        // The prefab's launchers are already shown, so the backpack gives nothing new: no sound.
        {"/Level/Blue Clasprig", 4, false, {}},
        // The mace is news every time.
        {"/Level/Mace Clasprig", 6, false, {"Clasprig_On"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new level for each row keeps the quest's step list free of what earlier rows
        // collected.
        InteractablesRun level;
        level.TakeHeard();
        level.Touch(c.path);
        auto& collectable = *level.Find(c.path).GetComponent<CollectableObject>();
        EXPECT_TRUE(collectable.IsCollected());
        EXPECT_EQ(level.Find(c.path).ActiveSelf(), c.staysShown);
        // The braces build a list holding that one number, so Steps{0} means step 0 was reported
        // once, not an empty list. A double report would read {0, 0} and fail.
        EXPECT_EQ(level.Quest(0).steps, Steps{c.step});
        EXPECT_EQ(level.TakeHeard(), c.heard);

        // Leaving and touching again changes nothing: done is final.
        level.StepAway();
        // Having stepped away, the body makes a second touch here instead of prolonging the first.
        level.Touch(c.path);
        EXPECT_EQ(level.Quest(0).steps, Steps{c.step});
    }
}

TEST(CollectableTest, ASwitchLightsItsLeverAndLamp) {
    InteractablesRun level;
    // Pins the unlit look first, so that finding "Switch On" afterwards proves the touch changed
    // it.
    ASSERT_EQ(FirstMaterial(level.Find("/Level/Switch/Lever")), "Default");
    level.Touch("/Level/Switch");
    EXPECT_EQ(FirstMaterial(level.Find("/Level/Switch/Lever")), "Switch On");
    EXPECT_EQ(FirstMaterial(level.Find("/Level/Switch/Lamp")), "Light On");
    // Only the first material of the lever changes.
    auto& lever = *level.Find("/Level/Switch/Lever").GetComponent<engine::MeshRenderer>();
    // Must stop the test on failure, because the next line indexes the second material.
    ASSERT_EQ(lever.materials.size(), 2u);
    EXPECT_EQ(lever.materials[1]->name, "Default");
}

TEST(CollectableTest, TheMaceBackpackGivesTheMace) {
    InteractablesRun level;
    // Both the red hand and the mace hang on this one launcher, so getting the mace means one is
    // shown and the other hidden.
    HandShot& red = level.RedLauncher();
    ASSERT_FALSE(red.maceHand->ActiveSelf());
    level.Touch("/Level/Mace Clasprig");
    EXPECT_TRUE(red.maceHand->ActiveSelf());
    EXPECT_FALSE(red.redHand->ActiveSelf());
}

TEST(CollectableTest, ABackpackWearsTheModelOfTheHandItGives) {
    InteractablesRun level;
    struct Case {
        const char* path;
        bool blue, red, mace;
    };
    // No touch happens in this test: the backpack must already show the right model once the level
    // is up.
    for (const Case& c : {Case{"/Level/Blue Clasprig", true, false, false},
                          Case{"/Level/Mace Clasprig", false, false, true}}) {
        SCOPED_TRACE(c.path);
        std::string base = c.path;
        EXPECT_EQ(level.Find(base + "/Blue Model").ActiveSelf(), c.blue);
        EXPECT_EQ(level.Find(base + "/Red Model").ActiveSelf(), c.red);
        EXPECT_EQ(level.Find(base + "/Mace Model").ActiveSelf(), c.mace);
    }
}

TEST(CollectableTest, ABackpackGivesAHandThePlayerLacksWithTheSound) {
    InteractablesRun level;
    // Takes the blue launcher away so that the backpack has something new to give. With the
    // launcher shown, as in the first test, the same backpack is silent.
    level.BlueLauncher().Object().SetActive(false);
    level.Frames(1);
    level.TakeHeard();
    level.Touch("/Level/Blue Clasprig");
    EXPECT_TRUE(level.BlueLauncher().Object().ActiveSelf());
    EXPECT_EQ(level.TakeHeard(), Heard{"Clasprig_On"});
}

TEST(CollectableTest, AnObjectOfALaterQuestWaitsUntilItsQuestIsCurrent) {
    InteractablesRun level;
    // Quest 0 is current and the bear reports to quest 1, so this touch must neither hide the bear
    // nor add a step.
    level.Touch("/Level/Bear");
    EXPECT_TRUE(level.Find("/Level/Bear").ActiveSelf());
    EXPECT_TRUE(level.Quest(1).steps.empty());
    level.StepAway();

    // One collected battery completes the first quest, inside the trigger callback.
    level.Quest(0).completeAfter = 1;
    level.Touch("/Level/Battery");
    // Everything below relies on quest 1 being current, so the test stops here if the battery did
    // not complete quest 0.
    ASSERT_EQ(GameManager::Instance->CurrentQuest(), 1);
    level.StepAway();

    // The same touch as at the start of the test; only the current quest differs, and now it
    // counts.
    level.Touch("/Level/Bear");
    EXPECT_FALSE(level.Find("/Level/Bear").ActiveSelf());
    EXPECT_EQ(level.Quest(1).steps, Steps{0});
}

TEST(CollectableTest, WithoutAChapterFlowNothingLiesAheadAndATouchCollects) {
    InteractablesRun level;
    level.Find("/GameManager").GetWorld().Destroy(level.Find("/GameManager"));
    level.Frames(1);
    // Guards the premise: if a manager were still around, the touch below would be testing the
    // ordinary quest order.
    ASSERT_EQ(GameManager::Instance.Get(), nullptr);

    // The bear belongs to the second quest; with no chapter flow there is no current quest to
    // wait for.
    level.Touch("/Level/Bear");
    EXPECT_FALSE(level.Find("/Level/Bear").ActiveSelf());
    EXPECT_EQ(level.Quest(1).steps, Steps{0});
}

TEST(CollectableTest, BodyAndHandInTheSameStepCollectOnce) {
    InteractablesRun level;
    engine::Vec3 battery = level.Find("/Level/Battery").Position();
    // Body and hand are both placed before any frame runs, so neither gets a step's head start on
    // the battery. The second contact then meets an object that is already collected, and the step
    // list must hold 0 once.
    level.Player().SetPosition({battery.x, 0, battery.z});
    level.BlueLauncher().hand->SetPosition(battery);
    level.Frames(2);
    EXPECT_FALSE(level.Find("/Level/Battery").ActiveSelf());
    EXPECT_EQ(level.Quest(0).steps, Steps{0});
}

TEST(CollectableTest, AClearedQuestStartsWithEverythingDoneAndSilent) {
    InteractablesRun level(1);
    EXPECT_FALSE(level.Find("/Level/Battery").ActiveSelf());
    EXPECT_FALSE(level.Find("/Level/Blue Clasprig").ActiveSelf());
    EXPECT_TRUE(level.Find("/Level/Switch").ActiveSelf());
    EXPECT_EQ(FirstMaterial(level.Find("/Level/Switch/Lever")), "Switch On");
    EXPECT_EQ(FirstMaterial(level.Find("/Level/Switch/Lamp")), "Light On");
    EXPECT_TRUE(Collapsed(level));
    // The mace of a cleared quest is given too, silently.
    EXPECT_TRUE(level.RedLauncher().maceHand->ActiveSelf());
    // Twenty frames of 0.02 s are 0.4 s, time enough for a delayed sound, such as a brick roll 0.2
    // s after a collapse, to give itself away.
    level.Frames(20);
    EXPECT_EQ(level.TakeHeard(), Heard{});
    // The done state is restored without being reported, so the quest does not count its steps
    // again.
    EXPECT_TRUE(level.Quest(0).steps.empty());

    // Touching a done object reports nothing.
    level.Touch("/Level/Switch");
    EXPECT_TRUE(level.Quest(0).steps.empty());
}

TEST(CollectableTest, OnlyTheFlyingMaceBreaksTheBarrier) {
    struct Case {
        const char* name;
        bool mace;
        const char* button;  // null: the body walks into it
        bool breaks;
    };
    const Case cases[] = {
        {"the body", false, nullptr, false},
        {"the blue hand", false, "BlueHand", false},
        {"the red hand", false, "RedHand", false},
        {"the mace", true, "RedHand", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InteractablesRun level;
        // Equips the mace directly and not through its backpack, which would add step 6 to the
        // quest and spoil the exact step check below.
        if (c.mace) level.Hands().ShowHand(Hand::Mace);
        level.TakeHeard();
        if (c.button) {
            // Turns the view to face along negative x, towards the barrier; the assert checks the
            // heading so that a miss is not mistaken for a barrier that held.
            level.Turn(-90);
            ASSERT_NEAR(level.Find("/Player/Main Camera").Forward().x, -1.0f, 1e-3f);
            // Comparing with a std::string compares the text; two plain char pointers would be
            // compared by address.
            level.Shoot(c.button,
                        c.button == std::string("BlueHand") ? level.BlueLauncher() : level.RedLauncher());
        } else {
            level.Touch("/Level/Barrier");
        }
        level.Frames(2);
        EXPECT_EQ(Collapsed(level), c.breaks);
        // The barrier reports step 3 only when it breaks; a harmless hit must leave the list
        // empty.
        EXPECT_EQ(level.Quest(0).steps, c.breaks ? Steps{3} : Steps{});
        if (!c.breaks) continue;
        // 25 frames of 0.02 s are 0.5 s, which leaves room for rolls at 0, 0.2 and 0.4 s. With the
        // hit that makes four sounds, and one dropped roll still leaves the three asked for below.
        level.Frames(25);
        Heard heard = level.TakeHeard();
        std::erase(heard, "Clasprig_Shoot");  // the launch itself
        // The hit and the first roll at once, then more rolls 0.2 s apart. The launch's own
        // sound still holds one of the three effect channels, so one roll may be dropped.
        ASSERT_GE(heard.size(), 3u);
        EXPECT_EQ(heard[0], "Mace_Hit");
        EXPECT_EQ(heard[1], "Brick_Rolling");
        // Everything after the hit must be a roll: of four sounds, three are rolls.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "Brick_Rolling"),
                  static_cast<long>(heard.size()) - 1);
    }
}

TEST(CollectableTest, ACollapsedBarriersPiecesFallApart) {
    InteractablesRun level;
    auto& barrier = *level.Find("/Level/Barrier").GetComponent<SafeBarrier>();
    std::vector<engine::Vec3> start;
    for (auto& piece : barrier.componentBodies)
        start.push_back(piece->Object().Position());
    level.Hands().ShowHand(Hand::Mace);
    level.Turn(-90);
    // Fires through the driver and then steps until the collapse, so the velocities are read right
    // after the kick, before gravity and collisions have changed them much.
    level.Drive("press RedHand");
    ASSERT_GT(level.FramesUntil([&] { return Collapsed(level); }, 50), 0);
    // Each piece is kicked by 0 to 9 m/s along each axis (gravity has had at most one step).
    float fastest = 0;
    for (auto& piece : barrier.componentBodies) {
        const engine::Vec3 kick = piece->Velocity();
        SCOPED_TRACE(piece->Object().Name());
        // Only the level axes are held to a lower bound of about zero. Gravity pulls on y, where
        // one 0.02 s step takes off about 0.2 m/s, hence the -0.25 allowed below.
        for (float along : {kick.x, kick.z}) {
            EXPECT_GE(along, -1e-3f);
            EXPECT_LE(along, 9 + 1e-3f);
        }
        EXPECT_GE(kick.y, -0.25f);
        EXPECT_LE(kick.y, 9 + 1e-3f);
        fastest = std::max(fastest, kick.Length());
    }
    // A piece that was merely let go would pass the ranges above with a speed near zero, so at
    // least one must be clearly moving.
    EXPECT_GE(fastest, 1.0f) << "no piece was kicked";
    level.Frames(10);
    float moved = 0;
    for (std::size_t i = 0; i < start.size(); ++i)
        moved = std::max(moved, engine::Distance(start[i], barrier.componentBodies[i]->Object().Position()));
    // Looks at the piece that got farthest, since a single piece may draw a weak kick. Half a
    // metre in ten frames, 0.2 s, takes roughly 2.5 m/s, more than falling from rest gives in that
    // time.
    EXPECT_GT(moved, 0.5f);
}
