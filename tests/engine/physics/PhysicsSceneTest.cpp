// The physics scene's own teardown, apart from any runtime.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/physics/KinematicMotor.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {
namespace {

// Two runs in one process (the fuzz targets keep several) leave the newest world current. A
// physics scene ending in an older world must still take its motors' capsules out: left in, a
// motor removed its capsule from the freed physics world when its object went.
TEST(PhysicsScene, EndingWhileAnotherWorldIsCurrentStillTakesTheMotorsCapsulesOut) {
    World world;
    auto physics = std::make_unique<PhysicsScene>(world);
    world.Provide(*physics);
    world.CreateScene("Level", 0);
    KinematicMotor* motor = world.CreateObject("Player").AddComponent<KinematicMotor>();
    ASSERT_NE(motor->Character(), nullptr);

    World later;
    world.WithdrawAllServices();
    physics.reset();

    EXPECT_EQ(motor->Character(), nullptr);
}

}  // namespace
}  // namespace engine
