// The derelict carriage in the sandbox, walked as a player walks: in at one doorway, across the
// aisle and out of the doorway facing it, through the joystick; its side wall stops a player who
// walks into it between the doorways.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SandboxRun.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneInstantiator.h"
#include "engine/scene/SceneManager.h"

namespace player_test {
namespace {

// The carriage stands across the open half of the sandbox behind the player (who starts at the
// origin facing +z), its long side along x, the middle of its body 6 m behind the player: its
// side walls are 1.4 m either side of that line, at z = -4.6 and z = -7.4.
constexpr float kCarriageZ = -6.0f;
constexpr float kNearWallZ = -4.6f;
constexpr float kFarWallZ = -7.4f;

void PlaceCarriage(SandboxRun& sandbox, float x) {
    engine::Runtime& runtime = sandbox.Run().Runtime();
    engine::Scene* scene = runtime.GetWorld().ActiveScene();
    ASSERT_NE(scene, nullptr);
    engine::Json document = {{"objects", engine::Json::array({{{"prefab", "kit/Carriage"},
                                                               {"name", "Carriage"},
                                                               {"position", {x, 0.0, kCarriageZ}},
                                                               {"rotation", {0, 90, 0}}}})}};
    engine::SceneInstantiator& instantiator = runtime.Scenes().Instantiator();
    auto roots = instantiator.Build(document, "carriage.json", *scene);
    ASSERT_TRUE(roots.has_value()) << instantiator.LastFailure();
    instantiator.Activate(*roots);
}

struct WalkCase;
std::string CaseName(const ::testing::TestParamInfo<WalkCase>& info);

struct WalkCase {
    const char* name;
    float carriageX;  // its doorways' middles lie 3 m either side of this along x
    bool walksThrough;
};

std::string CaseName(const ::testing::TestParamInfo<WalkCase>& info) {
    return info.param.name;
}

class CarriageWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(CarriageWalk, BackingUpAcrossTheCarriage) {
    const WalkCase& c = GetParam();
    SandboxRun sandbox;
    sandbox.HoldMonster();
    PlaceCarriage(sandbox, c.carriageX);
    sandbox.Frames(2);

    // Half the stick backwards for 2.4 s: some 12 m, across the carriage and well beyond it.
    sandbox.Drive("joystick 0 -0.5");
    float lowest = 0, highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        sandbox.Frames(1);
        const float y = sandbox.Motor().Position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    sandbox.Drive("joystick 0 0");
    sandbox.Frames(10);

    const engine::Vec3 feet = sandbox.Motor().Position();
    if (c.walksThrough) {
        EXPECT_LT(feet.z, kFarWallZ - 1.0f) << "out of the far doorway and on";
    } else {
        EXPECT_GT(feet.z, kNearWallZ) << "stopped by the side wall, never inside it";
    }
    EXPECT_NEAR(feet.x, 0.0f, 0.3f) << "the walk went straight, not round the carriage";
    // The carriage's floor is level with the sandbox floor: nobody climbs or falls on the way.
    EXPECT_GT(lowest, -0.05f);
    EXPECT_LT(highest, 0.25f);
    EXPECT_TRUE(sandbox.Motor().Grounding().isStableOnGround);
}

INSTANTIATE_TEST_SUITE_P(Doorways, CarriageWalk,
                         ::testing::Values(WalkCase{"ThroughTheDoorwaysFacingEachOther", 3.0f, true},
                                           WalkCase{"IntoTheSideWallBetweenTheDoorways", 0.0f, false},
                                           WalkCase{"IntoTheSideWallPastTheLastDoorway", -5.0f, false}),
                         CaseName);

}  // namespace
}  // namespace player_test
