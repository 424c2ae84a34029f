// The sandbox hall's lamps failing as a chapter's scare makes them fail: each light goes out
// and its bulb stops glowing while it is out, and both come back together.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SandboxRun.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/chapter/LightsFail.h"

namespace player_test {
namespace {

struct HallLamp {
    engine::Light* light;
    engine::MeshRenderer* fitting;
};

std::vector<HallLamp> HallLamps(SandboxRun& sandbox) {
    std::vector<HallLamp> lamps;
    for (int i = 1; i <= 7; ++i) {
        engine::SceneObject& lamp = sandbox.Find("/Dressing/Lamp " + std::to_string(i));
        lamps.push_back({lamp.FindChild("Light")->GetComponent<engine::Light>(),
                         lamp.GetComponent<engine::MeshRenderer>()});
    }
    return lamps;
}

// A scare on the hall, set as a chapter script sets it.
LightsFail& HallScare(SandboxRun& sandbox, bool withBulbOff) {
    sandbox.HoldMonster();
    auto* scare = sandbox.Run().World().CreateObject("Scare").AddComponent<LightsFail>();
    sandbox.Drive(R"(set /Scare LightsFail room "/Dressing")");
    if (withBulbOff) sandbox.Drive(R"(set /Scare LightsFail bulbOff "materials/LampOff")");
    return *scare;
}

TEST(LampFailureTest, AFailedLampsBulbStopsGlowingUntilItsLightComesBack) {
    struct Moment {
        const char* when;
        float after;  // seconds since the moment before
        bool lit;
    };
    const Moment moments[] = {
        {"the first stutter", 0.0f, false},
        {"between the stutters", 0.16f, true},
        {"the long dark", 1.0f, false},
        {"past the failure", 0.62f, true},
    };
    SandboxRun sandbox;
    HallScare(sandbox, true);
    const std::vector<HallLamp> lamps = HallLamps(sandbox);
    for (const HallLamp& lamp : lamps) {
        ASSERT_EQ(lamp.fitting->materials.size(), 2u);
        ASSERT_EQ(lamp.fitting->materials[1].Name(), "materials/LampGlow");
    }
    sandbox.Drive("call /Scare LightsFail Fail");
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.when);
        sandbox.Frames(static_cast<int>(std::lround(moment.after / kFrame)));
        for (const HallLamp& lamp : lamps) {
            EXPECT_EQ(lamp.light->Enabled(), moment.lit);
            EXPECT_EQ(lamp.fitting->materials[0].Name(), "materials/RustMetal") << "the housing stays";
            EXPECT_EQ(lamp.fitting->materials[1].Name(),
                      moment.lit ? "materials/LampGlow" : "materials/LampOff");
        }
    }
}

// A scare set without a dark bulb says so and still puts the lights out, bulbs left as they are.
TEST(LampFailureTest, WithoutADarkBulbTheLightsStillFailAndTheLogSaysWhy) {
    SandboxRun sandbox;
    HallScare(sandbox, false);
    const std::vector<HallLamp> lamps = HallLamps(sandbox);
    game_test::TakeLog(engine::log::Level::Error);
    sandbox.Drive("call /Scare LightsFail Fail");
    const std::vector<std::string> errors = game_test::TakeLog(engine::log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bulbOff"), std::string::npos) << errors[0];
    for (const HallLamp& lamp : lamps) {
        EXPECT_FALSE(lamp.light->Enabled());
        EXPECT_EQ(lamp.fitting->materials[1].Name(), "materials/LampGlow");
    }
}

}  // namespace
}  // namespace player_test
