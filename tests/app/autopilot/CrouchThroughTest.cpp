// The autopilot in a room cut in two by a wall: a gap under a low beam (1.35 m, where only a
// crouching player fits) and a doorway that a plug may fill; the exit door lies beyond. It
// plays the escape quest through the touch controls, headless at a fixed frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/autopilot/Behaviour.h"
#include "app/autopilot/Pilot.h"
#include "app/autopilot/QuestPlan.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/chapter/GameManager.h"
#include "game/core/BaseQuest.h"
#include "game/player/InputComponent.h"
#include "game/player/InputSystem.h"
#include "game/player/MyCharacterController.h"
#include "game/ui/ingame/IngamePanelManager.h"

namespace crouch_through {

using engine::Vec3;

constexpr float kFrameTime = 1.0f / 30.0f;
constexpr int kFrameCap = 40 * 30;  // forty seconds of game time
constexpr float kBeamHalfWidth = 0.8f, kWallHalfThickness = 0.15f;

struct Crossing {
    const char* name;
    bool doorwayOpen;
    float startX;  // the quest starts at (startX, -6); the exit door stands at (4, 9)
    bool crouchesUnderTheBeam;
};

// What one run showed, frame by frame.
struct Walked {
    bool questDone = false;  // through the exit door: the win panel shows
    int framesCrouched = 0;
    bool underTheBeam = false;         // the body passed below the beam
    bool uprightUnderTheBeam = false;  // ... and stood there, which the beam does not allow
    bool jumpPressedCrouched = false;  // the jump button pressed while the view was down
    float lastCrouchedZ = -1e9f;       // where the body last was crouched
    bool crouchedAtTheEnd = true;
};

class LowWayRoom : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.contentDir = std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "app/autopilot";
        options.sharedContentDirs = {CLASPRIG_CONTENT_DIR};
        options.registerTypes = game::RegisterGameTypes;
        runtime_ = std::make_unique<engine::Runtime>(options);
        ASSERT_TRUE(runtime_->Boot());
        runtime_->Scenes().LoadScene("Low Way");
        runtime_->Step(kFrameTime);
        ASSERT_NE(GameManager::Instance.Get(), nullptr);
    }

    engine::SceneObject& Find(const char* path) {
        engine::SceneObject* object = runtime_->GetWorld().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // The jump button's presses so far.
    int JumpPresses() {
        return Korvex::InputManager::InputSystem::Instance()
            ->GetInputComponent(Korvex::InputManager::InputType::Jump)
            ->Presses();
    }

    Walked PlayTheQuest(const Crossing& crossing) {
        // Before the first frame of the level, so the navigation mesh is baked without the plug.
        if (crossing.doorwayOpen) Find("/Level/Doorway Plug").SetActive(false);
        engine::SceneObject& player = Find("/Player");
        player.SetPosition({crossing.startX, player.Position().y, -6});
        auto* walker = player.GetComponent<MyCharacterController>();
        auto& quest = *Find("/Quest").GetComponent<BaseQuest>();

        autopilot::Pilot pilot(*runtime_, 1);
        autopilot::BehaviourPtr step;
        Walked walked;
        for (int frame = 0; frame < kFrameCap && !walked.questDone; ++frame) {
            if (!step) step = autopilot::NextStep(pilot, quest);
            if (step && step->Tick(pilot) != autopilot::Status::Running) step.reset();
            const bool crouchedBefore = walker->IsCrouching();
            const int jumpsBefore = JumpPresses();
            runtime_->Step(kFrameTime);
            const bool crouched = walker->IsCrouching();
            walked.jumpPressedCrouched |= JumpPresses() > jumpsBefore && (crouchedBefore || crouched);
            const Vec3 at = player.Position();
            if (crouched) {
                ++walked.framesCrouched;
                walked.lastCrouchedZ = at.z;
            }
            if (std::abs(at.x) < kBeamHalfWidth && std::abs(at.z) < kWallHalfThickness) {
                walked.underTheBeam = true;
                walked.uprightUnderTheBeam |= !crouched;
            }
            IngamePanelManager* panels = IngamePanelManager::Instance().Get();
            walked.questDone = panels && panels->winPanel && panels->winPanel->ActiveInHierarchy();
            walked.crouchedAtTheEnd = crouched;
        }
        return walked;
    }

    std::unique_ptr<engine::Runtime> runtime_;
};

class CrouchThrough : public LowWayRoom, public ::testing::WithParamInterface<Crossing> {};

TEST_P(CrouchThrough, TheAutopilotCrouchesUnderTheBeamOnlyWhereItMustAndStandsAfter) {
    const Crossing& crossing = GetParam();
    const Walked walked = PlayTheQuest(crossing);
    ASSERT_TRUE(walked.questDone) << "the exit door was not reached";
    EXPECT_EQ(walked.underTheBeam, crossing.crouchesUnderTheBeam);
    EXPECT_EQ(walked.framesCrouched > 0, crossing.crouchesUnderTheBeam);
    EXPECT_FALSE(walked.uprightUnderTheBeam);
    EXPECT_FALSE(walked.jumpPressedCrouched);
    EXPECT_FALSE(walked.crouchedAtTheEnd) << "still crouched at the exit door";
    if (crossing.crouchesUnderTheBeam) {
        // Up again once clear of the beam: the standing body's radius and a stride past it,
        // not kept down the whole way to the door at (4, 9).
        EXPECT_LT(walked.lastCrouchedZ, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Crossings, CrouchThrough,
                         ::testing::Values(Crossing{"OnlyALowWay", false, 0, true},
                                           Crossing{"ALowWayShorterThanTheDoorway", true, -5, true},
                                           Crossing{"ADoorwayOnTheWay", true, 4, false}),
                         [](const ::testing::TestParamInfo<Crossing>& crossing) {
                             return crossing.param.name;
                         });

// The player held to the spot on the way to the exit door: in the open the autopilot, making no
// headway, jumps over what it takes for rubble; crouched before the low way it never jumps.
struct Stall {
    const char* name;
    Vec3 start;
    bool crouched;  // held once the view is down, else at once
};

class HeldOnTheWay : public LowWayRoom, public ::testing::WithParamInterface<Stall> {};

TEST_P(HeldOnTheWay, TheAutopilotJumpsOnlyStanding) {
    const Stall& stall = GetParam();
    engine::SceneObject& player = Find("/Player");
    player.SetPosition({stall.start.x, player.Position().y, stall.start.z});
    auto* walker = player.GetComponent<MyCharacterController>();
    auto& quest = *Find("/Quest").GetComponent<BaseQuest>();
    autopilot::Pilot pilot(*runtime_, 1);
    autopilot::BehaviourPtr step;
    const int jumpsBefore = JumpPresses();
    for (int frame = 0; frame < 3 * 30; ++frame) {
        if (!step) step = autopilot::NextStep(pilot, quest);
        if (step && step->Tick(pilot) != autopilot::Status::Running) step.reset();
        runtime_->Step(kFrameTime);
        if (!stall.crouched || walker->IsCrouching())
            walker->MaxStableMoveSpeed = walker->MaxAirMoveSpeed = 0;
    }
    EXPECT_EQ(walker->IsCrouching(), stall.crouched);
    if (stall.crouched) {
        EXPECT_EQ(JumpPresses(), jumpsBefore);
    } else {
        EXPECT_GT(JumpPresses(), jumpsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Stalls, HeldOnTheWay,
                         ::testing::Values(Stall{"InTheOpen", {4, 0, -6}, false},
                                           Stall{"CrouchedBeforeTheLowWay", {0, 0, -1.2f}, true}),
                         [](const ::testing::TestParamInfo<Stall>& stall) { return stall.param.name; });

}  // namespace crouch_through
