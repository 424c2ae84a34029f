// Objects of no quest: the death item, the pushable cube and the advert pickup.

#include <gtest/gtest.h>

#include "InteractablesRun.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/StyledLabel.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerData.h"
#include "game/interactables/AdsItem.h"
#include "game/interactables/Cube.h"
#include "game/ui/ingame/ClaimItemPanel.h"
#include "game/ui/ingame/PlayerCaught.h"

using interactables_test::InteractablesRun;

TEST(HazardTest, TheBodyTouchingADeathItemOpensTheRevivePanelOnce) {
    InteractablesRun level;
    engine::SceneObject& revive = level.Find("/Panels/Revive");

    // A hand is harmless.
    level.BlueLauncher().hand->SetPosition(level.Find("/Level/Death").Position());
    // These frames let the physics notice the hand on the item, so the closed panel below means
    // the hand was ignored and not that nothing had run yet.
    level.Frames(2);
    EXPECT_FALSE(revive.ActiveSelf());

    level.Touch("/Level/Death");
    EXPECT_TRUE(revive.ActiveSelf());
}

// The rule the live cable and the monster share: only the player's body is caught.
TEST(HazardTest, WhatKillsCatchesThePlayersBodyAlone) {
    struct Case {
        const char* toucher;  // a path, or "" for a contact with no object
        bool caught;
    };
    for (const Case& c : {Case{"/Player", true}, Case{"/Player/Main Camera/Blue Launcher/Blue Hand", false},
                          Case{"/Player/Main Camera/Red Launcher/Red Hand", false},
                          Case{"/Level/Cube", false}, Case{"", false}}) {
        SCOPED_TRACE(c.toucher);
        InteractablesRun level;
        engine::Contact contact;
        if (*c.toucher) contact.other = &level.Find(c.toucher);
        CatchPlayerOnTouch(contact);
        EXPECT_EQ(level.Find("/Panels/Revive").ActiveSelf(), c.caught);
    }
}

// Caught again while the panel is up (the monster still touching the frozen player), the
// countdown the player reads goes on from where it was.
TEST(HazardTest, ACatchWhileTheRevivePanelIsUpLeavesItsCountdownRunning) {
    InteractablesRun level;
    engine::Contact body;
    body.other = &level.Player();
    CatchPlayerOnTouch(body);
    auto secondsLeft = [&] {
        return level.Find("/Panels/Revive/Time").GetComponent<engine::StyledLabel>()->text;
    };
    EXPECT_EQ(secondsLeft(), "10");
    level.Frames(75);  // a second and a half
    ASSERT_EQ(secondsLeft(), "9");
    CatchPlayerOnTouch(body);
    level.Frames(1);
    EXPECT_EQ(secondsLeft(), "9");
}

TEST(HazardTest, AFreeItemWearsItsModelAndOffersItselfToTheBodyOnly) {
    InteractablesRun level;
    engine::SceneObject& item = level.Find("/Level/Free Item");
    engine::SceneObject& claim = level.Find("/Panels/Claim");
    auto* mesh = item.GetComponent<engine::MeshFilter>();
    // Stops the test here if no model was set, since the next line dereferences it.
    ASSERT_TRUE(mesh->mesh);
    EXPECT_EQ(mesh->mesh->name, "Item 3");

    level.BlueLauncher().hand->SetPosition(item.Position());
    level.Frames(2);
    EXPECT_TRUE(item.ActiveSelf());
    EXPECT_FALSE(claim.ActiveSelf());
    // Takes the hand back off the item, so that the claim panel opening below can be put down to
    // the body alone.
    level.BlueLauncher().hand->SetLocalPosition({0, 0, 0});
    level.Frames(2);

    level.Touch("/Level/Free Item");
    EXPECT_FALSE(item.ActiveSelf());
    EXPECT_TRUE(claim.ActiveSelf());

    // Declining still grants one of the offered item, and the pickup stays gone.
    claim.GetComponent<ClaimItemPanel>()->WatchAdsNoThank();
    level.StepAway();
    // A second touch must not reopen the panel or grant again; the single entry with count 1 below
    // covers both.
    level.Touch("/Level/Free Item");
    EXPECT_FALSE(item.ActiveSelf());
    EXPECT_FALSE(claim.ActiveSelf());
    const std::vector<ItemData>& items = GameDataManager::Instance->playerData->itemCollected;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, 3);
    EXPECT_EQ(items[0].count, 1);
}

TEST(HazardTest, ACubeIsPushedAlongTheGivenDirection) {
    struct Case {
        const char* name;
        engine::Vec3 direction;
        float speed;  // m/s along the direction right after the push
    };
    // 100 N on 2 kg for one 0.02 s step: 1 m/s, less what one step of the floor's friction takes.
    for (const Case& c :
         {Case{"zero", {0, 0, 0}, 0}, Case{"forward", {0, 0, 1}, 1}, Case{"left", {-1, 0, 0}, 1}}) {
        SCOPED_TRACE(c.name);
        InteractablesRun level;
        engine::SceneObject& cube = level.Find("/Level/Cube");
        level.Frames(20);  // settled on the floor
        const engine::Vec3 start = cube.Position();
        cube.GetComponent<Cube>()->AddForce(c.direction);
        level.Frames(1);
        const engine::Vec3 kick = cube.GetComponent<engine::Rigidbody>()->Velocity();
        EXPECT_NEAR(engine::Dot(kick, c.direction), c.speed, 0.1f);
        EXPECT_LE(engine::Dot(kick, c.direction), c.speed + 1e-3f);
        EXPECT_NEAR((kick - c.direction * engine::Dot(kick, c.direction)).Length(), 0, 1e-3f)
            << "off its line";
        level.Frames(9);
        const engine::Vec3 moved = cube.Position() - start;
        if (c.speed > 0) {
            EXPECT_GT(engine::Dot(moved, c.direction), 0.05f);
        } else {
            EXPECT_LT(moved.Length(), 1e-3f);
        }
    }
}
