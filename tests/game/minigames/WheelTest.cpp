// The wheel game: where the pointer stops decides the play, lamps light per counted win, the
// second counted win reports the quest's step, and the pointer swings again after each play.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "engine/core/SceneObject.h"

namespace {

using minigame_test::kWheelQuest;
using minigame_test::MiniGameRun;
using R = MiniGameResult;

TEST(WheelCheckPos, ThePointerAngleFallsInItsSector) {
    WheelComputer computer;  // the construction table, no scene needed
    const struct {
        float z;
        R result;
    } cases[] = {
        {270.0f, R::Lose},  // theta 0, p 0: sector 0
        {60.0f, R::Win},    // theta 150, p 83.3: sector 5
        {100.0f, R::Lose},  // theta -170, p below 0: sector 0
        {-60.0f, R::Win},   // p 16.7: sector 1
        {-20.0f, R::Lose},  // p 38.9: sector 2
        {-10.5f, R::Win},   // p 44.2: sector 3, the narrow one
        {-9.0f, R::Lose},   // p 45: sector 4
        {50.0f, R::Win},    // p 77.8: sector 5
        {80.0f, R::Lose},   // p 94.4: sector 6
        {90.0f, R::Lose},   // p 100: still sector 6 (it runs to 100.5)
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computer.CheckPos({0, 0, c.z}), c.result) << "z " << c.z;
    }
}

TEST(WheelCheckPos, TheDriverAsksItWithThePointersAngles) {
    MiniGameRun run(kWheelQuest);
    // Results as MiniGameResult numbers: Win 0, Lose 1.
    EXPECT_EQ(run.Drive("call /Wheel Computer WheelComputer CheckPos [0,0,60]")["result"], 0);
    EXPECT_EQ(run.Drive("call /Wheel Computer WheelComputer CheckPos [0,0,270]")["result"], 1);
    EXPECT_EQ(run.Drive("call /Wheel Computer WheelComputer SetUp_DefaultState 5 true")["result"], nullptr);
    EXPECT_EQ(run.Drive("get /Wheel Computer WheelComputer indexInQuest")["value"], 5);
}

TEST(WheelCheckPos, ARunningSumEqualToThePositionCountsForTheSectorEndingThere) {
    const struct {
        float theta;
        std::vector<float> widths;
        R result;
    } cases[] = {
        // The first width is exactly p: the position belongs to sector 0 (lose)...
        {90.0f, {90.0f / 1.8f, 50.0f}, R::Lose},
        // ...and just past it to sector 1 (win).
        {90.5f, {90.0f / 1.8f, 50.0f}, R::Win},
        // Beyond the last sector the play has no result.
        {170.0f, {10.0f, 20.0f}, R::Draw},
        {179.0f, {15, 7.2f, 20, 2.6f, 28.4f, 14.5f, 12.8f}, R::Lose},
    };
    for (const auto& c : cases) {
        WheelComputer computer;
        computer.resultValue = c.widths;
        EXPECT_EQ(computer.CheckPos({0, 0, c.theta - 90.0f}), c.result) << "theta " << c.theta;
    }
}

struct PlaysCase {
    const char* situation;
    int currentQuest;          // the wheel's quest is 2
    std::vector<float> stops;  // pointer z of each play
    int counted;
    int litLamps;
    int questAfter;
    bool won;
};

void PrintTo(const PlaysCase& c, std::ostream* out) {
    *out << c.situation;
}

class WheelPlays : public ::testing::TestWithParam<PlaysCase> {};

TEST_P(WheelPlays, LightLampsAndReportOnTheSecondWin) {
    const PlaysCase& c = GetParam();
    MiniGameRun run(c.currentQuest);
    for (float z : c.stops)
        run.PlayWheelAt(z);
    WheelComputer& wheel = run.WheelGame();
    EXPECT_EQ(wheel.intTrueAnswer, c.counted);
    EXPECT_EQ(wheel.IsWon(), c.won);
    EXPECT_EQ(run.CurrentQuest(), c.questAfter);
    int lit = 0;
    for (int lamp = 0; lamp < 3; ++lamp) {
        const auto* renderer =
            run.Find("/Wheel Computer/Lamp " + std::to_string(lamp)).GetComponent<engine::MeshRenderer>();
        const bool isLit = renderer->materials.at(0).Name() == "materials/Lamp On";
        EXPECT_EQ(isLit, lamp < c.litLamps) << "lamp " << lamp;
        lit += isLit;
    }
    EXPECT_EQ(lit, c.litLamps);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, WheelPlays,
    ::testing::Values(
        PlaysCase{"TwoWinsComplete", kWheelQuest, {60, -60}, 2, 2, kWheelQuest + 1, true},
        PlaysCase{"LossesLightNothing", kWheelQuest, {270, 100, 60, -20}, 1, 1, kWheelQuest, false},
        PlaysCase{"ThirdWinLightsTheLastLamp", kWheelQuest, {60, 60, 60, 60}, 4, 3, kWheelQuest + 1, true},
        PlaysCase{
            "WinsBeforeTheQuestDoNotCount", kWheelQuest - 1, {60, 60, 60}, 0, 0, kWheelQuest - 1, false},
        PlaysCase{"ClearedQuestNeverReports", kWheelQuest + 1, {60, 60}, 2, 2, kWheelQuest + 1, true}),
    [](const ::testing::TestParamInfo<PlaysCase>& row) { return std::string(row.param.situation); });

TEST(WheelGame, ThePointerSwingsBackAndForthFromItsStart) {
    MiniGameRun run(kWheelQuest);
    // Chapter start put the pointer at the start angle; a sweep takes the fixture's 1 s, so it
    // turns 36 degrees every 0.2 s, out to the end and back again.
    const float expected[] = {-54, -18, 18, 54, 90, 54, 18, -18, -54, -90, -54};
    for (int step = 0; step < 11; ++step) {
        run.Frames(10);
        float z = run.Arrow().EulerAngles().z;
        if (z > 180) z -= 360;
        // The swing took its first step in the frame that loaded the chapter.
        EXPECT_NEAR(z, expected[step], 4.0f) << "after " << (step + 1) * 0.2f << " s";
    }
}

TEST(WheelGame, ThePointerHoldsWhileStoppedThenRestartsFromItsStart) {
    const struct {
        float z;
        float holdSeconds;
    } cases[] = {{60.0f, 2.0f}, {-20.0f, 0.5f}};  // a win holds 2 s, a loss 0.5 s
    for (const auto& c : cases) {
        MiniGameRun run(kWheelQuest);
        run.Arrow().SetEulerAngles({0, 0, c.z});
        run.Touch("/Wheel Computer/Button", "/Red Hand");
        run.Seconds(c.holdSeconds - 0.1f);
        EXPECT_TRUE(run.WheelGame().isLoadingResult);
        EXPECT_NEAR(run.Arrow().EulerAngles().z, std::fmod(c.z + 360.0f, 360.0f), 1e-2f) << "frozen";
        // A second hand while stopped changes nothing.
        run.Arrow().SetEulerAngles({0, 0, -60});
        run.Touch("/Wheel Computer/Button", "/Blue Hand");
        run.Arrow().SetEulerAngles({0, 0, c.z});
        run.Seconds(0.1f);
        run.Frames(3);
        EXPECT_FALSE(run.WheelGame().isLoadingResult);
        EXPECT_EQ(run.WheelGame().intTrueAnswer, c.z == 60.0f ? 1 : 0);
        // Back at the start angle and moving away from it.
        float z = run.Arrow().EulerAngles().z;
        if (z > 180) z -= 360;
        EXPECT_LT(z, -70.0f);
    }
}

TEST(WheelGame, AComputerDeactivatedMidPlayIsReadyToPlayWhenActivatedAgain) {
    MiniGameRun run(kWheelQuest);
    run.Arrow().SetEulerAngles({0, 0, 60});
    run.Touch("/Wheel Computer/Button", "/Blue Hand");
    run.Seconds(1.0f);
    run.Find("/Wheel Computer").SetActive(false);
    run.Seconds(3.0f);
    EXPECT_EQ(run.WheelGame().intTrueAnswer, 0) << "the stopped play never finished";
    run.Find("/Wheel Computer").SetActive(true);
    run.Frames(1);
    EXPECT_FALSE(run.WheelGame().isLoadingResult);
    // Swinging again from its start.
    float z = run.Arrow().EulerAngles().z;
    if (z > 180) z -= 360;
    EXPECT_LT(z, -70.0f);
    run.PlayWheelAt(60);
    EXPECT_EQ(run.WheelGame().intTrueAnswer, 1) << "the button answers again";
}

TEST(WheelGame, TheButtonIgnoresThePlayersBody) {
    MiniGameRun run(kWheelQuest);
    run.Touch("/Wheel Computer/Button", "/Player");
    EXPECT_FALSE(run.WheelGame().isLoadingResult);
}

}  // namespace
