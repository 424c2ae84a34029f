// Objects of no quest: the death item, the pushable cube and the advert pickup.

#include <gtest/gtest.h>

#include "InteractablesRun.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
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

TEST(HazardTest, AFreeItemWearsItsModelAndOffersItselfToTheBodyOnly) {
    InteractablesRun level;
    engine::SceneObject& item = level.Find("/Level/Free Item");
    engine::SceneObject& claim = level.Find("/Panels/Claim");
    auto* mesh = item.GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(mesh->mesh);
    EXPECT_EQ(mesh->mesh->name, "Item 3");

    level.BlueLauncher().hand->SetPosition(item.Position());
    level.Frames(2);
    EXPECT_TRUE(item.ActiveSelf());
    EXPECT_FALSE(claim.ActiveSelf());
    level.BlueLauncher().hand->SetLocalPosition({0, 0, 0});
    level.Frames(2);

    level.Touch("/Level/Free Item");
    EXPECT_FALSE(item.ActiveSelf());
    EXPECT_TRUE(claim.ActiveSelf());

    // Declining still grants one of the offered item, and the pickup stays gone.
    claim.GetComponent<ClaimItemPanel>()->WatchAdsNoThank();
    level.StepAway();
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
        bool moves;
    };
    for (const Case& c : {Case{"zero", {0, 0, 0}, false}, Case{"forward", {0, 0, 1}, true}}) {
        SCOPED_TRACE(c.name);
        InteractablesRun level;
        engine::SceneObject& cube = level.Find("/Level/Cube");
        level.Frames(20);  // settled on the floor
        engine::Vec3 start = cube.Position();
        cube.GetComponent<Cube>()->AddForce(c.direction);
        level.Frames(10);
        float moved = engine::Distance(cube.Position(), start);
        if (c.moves) {
            // 100 N on 2 kg for one 0.02 s step: 1 m/s, pushing it along +z only.
            EXPECT_GT(cube.Position().z - start.z, 0.05f);
            EXPECT_NEAR(cube.Position().x, start.x, 1e-3f);
        } else {
            EXPECT_LT(moved, 1e-3f);
        }
    }
}
