// Holdables and hand sockets through play: a hand of the right colour resting in the socket's
// trigger volume fills the gauge and completes it; the other hand, the body, a recall and a
// quest that is not yet current each stop it at their own point.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "InteractablesRun.h"
#include "game/chapter/GameManager.h"
#include "game/interactables/HandConnector.h"
#include "game/interactables/HoldableObject.h"

using interactables_test::InteractablesRun;
using interactables_test::kFrame;
using Steps = std::vector<int>;

namespace {

HandConnector& Socket(InteractablesRun& level, const char* name) {
    return *level.Find(std::string("/Level/") + name).GetComponent<HandConnector>();
}

float Fill(HandConnector& socket) {
    return socket.loadingImg->FillAmount();
}

std::string Symbol(HandConnector& socket) {
    return socket.handImg->sprite ? socket.handImg->sprite->name : "";
}

// The material the socket's ring (the third part of its plate) wears.
std::string Ring(HandConnector& socket) {
    return socket.ring->materials.at(2).Name();
}

}  // namespace

// The gauge runs on game time: the same at the physics rate and at the frame rates players run.
struct HoldFrameRate {
    int perSecond;
    int framesToComplete;  // the first frame at or after 2.04 s
};

class HoldableAtEachFrameRate : public ::testing::TestWithParam<HoldFrameRate> {
  protected:
    float Frame() const { return 1.0f / static_cast<float>(GetParam().perSecond); }
    int FramesIn(float seconds) const {
        return static_cast<int>(std::lround(seconds * GetParam().perSecond));
    }
};

TEST_P(HoldableAtEachFrameRate, ABlueHandOnTheBlueSocketFillsTheGaugeAndCompletesAfterTwoSeconds) {
    InteractablesRun level(0, Frame());
    HandConnector& socket = Socket(level, "Blue Socket");
    // The first frame shows the idle look, whatever the scene put there.
    EXPECT_EQ(Fill(socket), 0.0f);
    EXPECT_EQ(Symbol(socket), "Blue Hand");

    level.Drive("press BlueHand");
    ASSERT_GT(level.FramesUntil([&] { return socket.IsHolding(); }, FramesIn(1.0f)), 0);
    // Six gauge steps of 0.24 s, then the rest of the 3 s hold less six 0.4 s step times.
    std::vector<float> fills;
    int frames = level.FramesUntil(
        [&] {
            if (fills.empty() || fills.back() != Fill(socket)) fills.push_back(Fill(socket));
            return socket.GetState();
        },
        FramesIn(6.0f));
    EXPECT_EQ(fills, (std::vector<float>{0.0f, 1 / 6.f, 2 / 6.f, 3 / 6.f, 4 / 6.f, 5 / 6.f, 1.0f}));
    // The seven waits add up to 2.04 s, and the lateness of one is not added to the next: the
    // hold ends on the first frame at or after 2.04 s (2.05 s at 60 Hz, not 2.10 s).
    EXPECT_EQ(frames, GetParam().framesToComplete);
    EXPECT_GE(static_cast<float>(frames) * Frame(), 2.04f - 1e-4f);
    EXPECT_LT(static_cast<float>(frames - 1) * Frame(), 2.04f - 1e-4f);
    EXPECT_EQ(Symbol(socket), "Light Hand");
    EXPECT_EQ(level.Quest(0).steps, Steps{2});

    // Recalling the hand from a completed socket changes nothing.
    level.Drive("press BlueHand");
    level.Frames(FramesIn(1.2f));
    EXPECT_TRUE(socket.GetState());
    EXPECT_EQ(Fill(socket), 1.0f);
    EXPECT_EQ(level.Quest(0).steps, Steps{2});
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HoldableAtEachFrameRate,
                         ::testing::Values(HoldFrameRate{50, 102}, HoldFrameRate{60, 123},
                                           HoldFrameRate{120, 245}),
                         [](const ::testing::TestParamInfo<HoldFrameRate>& rate) {
                             return std::to_string(rate.param.perSecond) + "Hz";
                         });

TEST(HoldableTest, TheHoldEndsSixStepTimesShortOfTheHoldingTimeAfterTheFullGauge) {
    struct Case {
        const char* socket;
        float turn;
        float holdingTime;
        float completesAfter;
    };
    const Case cases[] = {
        {"Quick Socket", 180, 2.5f, 1.54f},
        {"Blue Socket", 0, 3.0f, 2.04f},
        {"Slow Socket", 45, 10.0f, 9.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.socket);
        InteractablesRun level;
        HandConnector& socket = Socket(level, c.socket);
        ASSERT_EQ(socket.HoldingTime(), c.holdingTime);
        if (c.turn != 0) level.Turn(c.turn);
        level.Drive("press BlueHand");
        ASSERT_GT(level.FramesUntil([&] { return socket.IsHolding(); }, 50), 0);
        int full = level.FramesUntil([&] { return Fill(socket) == 1.0f; }, 600);
        EXPECT_NEAR(full * kFrame, 1.44f, 2 * kFrame);
        int done = level.FramesUntil([&] { return socket.GetState(); }, 600);
        EXPECT_NEAR((full + done) * kFrame, c.completesAfter, 2 * kFrame);
    }
}

TEST(HoldableTest, RecallingTheHandEarlyEmptiesTheGaugeAndTheNextLandingStartsAfresh) {
    InteractablesRun level;
    HandConnector& socket = Socket(level, "Blue Socket");
    level.Drive("press BlueHand");
    ASSERT_GT(level.FramesUntil([&] { return socket.IsHolding(); }, 50), 0);
    level.Frames(40);  // 0.8 s: the gauge is half way
    ASSERT_GT(Fill(socket), 0.4f);

    level.Drive("press BlueHand");
    ASSERT_GT(level.FramesUntil([&] { return !socket.IsHolding(); }, 10), 0);
    EXPECT_EQ(Fill(socket), 0.0f);
    EXPECT_EQ(Symbol(socket), "Blue Hand");
    ASSERT_GT(level.FramesUntil([&] { return level.BlueLauncher().IsReadyToShot(); }, 60), 0);

    level.Drive("press BlueHand");
    ASSERT_GT(level.FramesUntil([&] { return socket.IsHolding(); }, 50), 0);
    EXPECT_LT(Fill(socket), 0.2f);
    int frames = level.FramesUntil([&] { return socket.GetState(); }, 300);
    EXPECT_NEAR(frames * kFrame, 2.04f, 2 * kFrame);
    EXPECT_EQ(level.Quest(0).steps, Steps{2});
}

TEST(HoldableTest, ASocketIgnoresTheOtherHandAndTheBody) {
    struct Case {
        const char* name;
        const char* button;  // null: the body walks into the socket
        float turn;
    };
    for (const Case& c : {Case{"red hand on the blue socket", "RedHand", 0}, Case{"the body", nullptr, 0}}) {
        SCOPED_TRACE(c.name);
        InteractablesRun level;
        HandConnector& socket = Socket(level, "Blue Socket");
        if (c.button) {
            level.Shoot(c.button, level.RedLauncher());
        } else {
            level.HideHands();
            level.Touch("/Level/Blue Socket");
        }
        level.Frames(150);
        EXPECT_FALSE(socket.IsHolding());
        EXPECT_FALSE(socket.GetState());
        EXPECT_EQ(Fill(socket), 0.0f);
        EXPECT_TRUE(level.Quest(0).steps.empty());
    }
}

TEST(HoldableTest, ASocketOfALaterQuestFillsButDoesNotComplete) {
    InteractablesRun level;
    HandConnector& socket = Socket(level, "Red Socket");
    level.Turn(90);
    ASSERT_NEAR(level.Find("/Player/Main Camera").Forward().x, 1.0f, 1e-3f);
    level.Shoot("RedHand", level.RedLauncher());
    level.Frames(500);  // far past any hold
    EXPECT_EQ(Fill(socket), 1.0f);
    EXPECT_FALSE(socket.GetState());
    EXPECT_TRUE(level.Quest(1).steps.empty());

    // The recall stops the finished hold and shows the idle look again.
    level.Drive("press RedHand");
    level.Frames(2);
    EXPECT_EQ(Fill(socket), 0.0f);
    EXPECT_EQ(Symbol(socket), "Red Hand");
    EXPECT_FALSE(socket.IsHolding());
}

TEST(HoldableTest, WithoutAChapterFlowASocketOfAnyQuestCompletes) {
    InteractablesRun level;
    level.Find("/GameManager").GetWorld().Destroy(level.Find("/GameManager"));
    level.Frames(1);
    ASSERT_EQ(GameManager::Instance.Get(), nullptr);

    HandConnector& socket = Socket(level, "Red Socket");
    level.Turn(90);
    level.Shoot("RedHand", level.RedLauncher());
    level.Frames(500);
    EXPECT_TRUE(socket.GetState()) << "no chapter, so no quest lies ahead";
    EXPECT_EQ(level.Quest(1).steps, Steps{1});
}

TEST(HoldableTest, ASocketOfAClearedQuestStaysCompletedAndIgnoresHands) {
    InteractablesRun level(1);
    HandConnector& socket = Socket(level, "Blue Socket");
    EXPECT_TRUE(socket.GetState());
    EXPECT_EQ(Fill(socket), 1.0f);
    EXPECT_EQ(Symbol(socket), "Light Hand");
    level.Shoot("BlueHand", level.BlueLauncher());
    level.Frames(150);
    EXPECT_FALSE(socket.IsHolding());
    EXPECT_EQ(Fill(socket), 1.0f);
    EXPECT_TRUE(level.Quest(0).steps.empty());
}

TEST(HoldableTest, APlainHoldableFlipsOnEveryEntryAndCompletesWithTheBody) {
    InteractablesRun level;
    auto& box = *level.Find("/Level/Box").GetComponent<HoldableObject>();
    level.HideHands();
    level.Touch("/Level/Box");
    EXPECT_TRUE(box.IsHolding());

    // A hand arriving while the body holds abandons the hold; it does not add to it. (The blue
    // hand comes back at home in front of the camera, inside the box.)
    level.BlueLauncher().Object().SetActive(true);
    level.Frames(2);
    EXPECT_FALSE(box.IsHolding());
    level.Frames(200);
    EXPECT_FALSE(box.GetState());

    // The hand leaving starts a fresh hold, which completes after the holding time.
    level.BlueLauncher().hand->SetPosition({50, 1, 50});
    ASSERT_GT(level.FramesUntil([&] { return box.IsHolding(); }, 5), 0);
    int frames = level.FramesUntil([&] { return box.GetState(); }, 300);
    EXPECT_NEAR(frames * kFrame, box.HoldingTime(), 2 * kFrame);
    EXPECT_EQ(level.Quest(0).steps, Steps{5});
}

// A socket's ring shows the hand it wants from its first frame, in that hand's colour, and
// lights in the same colour once the hand has held there (with no chapter flow, so a socket of
// any quest completes); a cleared quest's socket is lit.
TEST(HoldableTest, ASocketsRingGlowsInItsHandsColourAndLightsOnceHeld) {
    struct Case {
        const char* socket;
        float turn;  // degrees to face it from the start
        const char* hand;
        const char* waiting;
        const char* lit;
    };
    const Case cases[] = {
        {"Blue Socket", 0, "BlueHand", "materials/Ring Blue", "materials/Ring Blue Lit"},
        {"Red Socket", 90, "RedHand", "materials/Ring Red", "materials/Ring Red Lit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.socket);
        InteractablesRun level;
        level.Find("/GameManager").GetWorld().Destroy(level.Find("/GameManager"));
        level.Frames(1);
        HandConnector& socket = Socket(level, c.socket);
        EXPECT_EQ(Ring(socket), c.waiting);
        if (c.turn != 0) level.Turn(c.turn);
        level.Shoot(c.hand, c.turn == 0 ? level.BlueLauncher() : level.RedLauncher());
        ASSERT_GT(level.FramesUntil([&] { return socket.GetState(); }, 500), 0);
        EXPECT_EQ(Ring(socket), c.lit);
    }
    InteractablesRun resumed(1);
    EXPECT_EQ(Ring(Socket(resumed, "Blue Socket")), "materials/Ring Blue Lit") << "a cleared quest's socket";
}
