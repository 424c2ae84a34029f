// A world whose bodies have all come to rest does no contact work, yet reports exactly what a
// world that worked everything out would: the trigger's stays every step, and whatever stirs
// it (a teleport, a removal, the layer matrix, a push) at the very next step.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestHelpers.h"

namespace engine {
namespace {

using testing::AddFloor;
using testing::DynamicBox;
using testing::Involves;
using testing::kDt;
using testing::TriggerBox;

constexpr int kCrateLayer = 3;

// A crate that fell onto the floor inside a trigger volume and has gone to sleep.
struct RestingCrate {
    PhysicsWorld world;
    BodyId floor, trigger, crate;

    RestingCrate() {
        floor = AddFloor(world);
        trigger = world.Add(TriggerBox({0, 1, 0}, {2, 1, 2}));
        BodyDesc box = DynamicBox({0, 0.6f, 0}, {0.5f, 0.5f, 0.5f}, 5);
        box.layer = kCrateLayer;
        crate = world.Add(box);
        for (int i = 0; i < 600; ++i)
            world.Step(kDt);  // ten seconds: long past Bullet's two seconds of stillness before sleep
        world.TakeEvents();
    }

    std::vector<ContactKind> StepAndTakeKinds() {
        world.Step(kDt);
        std::vector<ContactKind> kinds;
        for (const ContactEvent& event : world.TakeEvents())
            if (Involves(event, trigger, crate)) kinds.push_back(event.kind);
        return kinds;
    }
};

TEST(RestingWorldTest, AtRestTheTriggerStillReportsItsStayEachStepWithoutWorkingContactsOut) {
    RestingCrate level;
    const std::uint64_t freshBefore = level.world.QueryCounts().freshPairContacts;
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(level.StepAndTakeKinds(), std::vector<ContactKind>{ContactKind::TriggerStay})
            << "step " << i;
    EXPECT_EQ(level.world.QueryCounts().freshPairContacts, freshBefore);
}

TEST(RestingWorldTest, WhateverStirsARestingWorldIsReportedAtTheNextStep) {
    const std::pair<const char*, std::function<void(RestingCrate&)>> stirs[] = {
        {"the crate teleported out",
         [](RestingCrate& l) {
             l.world.SetPose(l.crate, {10, 0.5f, 0}, {});
         }},
        {"the trigger moved away",
         [](RestingCrate& l) {
             l.world.SetPose(l.trigger, {-10, 1, 0}, {});
         }},
        {"the crate removed", [](RestingCrate& l) { l.world.Remove(l.crate); }},
        {"the crate disabled", [](RestingCrate& l) { l.world.SetEnabled(l.crate, false); }},
        {"its layer no longer meets the trigger's",
         [](RestingCrate& l) { l.world.SetLayerCollision(kCrateLayer, 0, false); }},
    };
    for (const auto& [name, stir] : stirs) {
        RestingCrate level;
        ASSERT_EQ(level.StepAndTakeKinds(), std::vector<ContactKind>{ContactKind::TriggerStay}) << name;
        stir(level);
        EXPECT_EQ(level.StepAndTakeKinds(), std::vector<ContactKind>{ContactKind::TriggerExit}) << name;
    }
}

TEST(RestingWorldTest, ASleepingCratePushedAwakeLeavesTheTrigger) {
    RestingCrate level;
    level.world.SetVelocity(level.crate, {20, 0, 0});
    std::vector<ContactKind> kinds;
    for (int i = 0; i < 60 && kinds != std::vector<ContactKind>{ContactKind::TriggerExit}; ++i)
        kinds = level.StepAndTakeKinds();
    EXPECT_EQ(kinds, std::vector<ContactKind>{ContactKind::TriggerExit});
}

}  // namespace
}  // namespace engine
