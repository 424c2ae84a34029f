// The game drawn on a virtual display, checked by facts about its pixels rather than by
// comparing whole pictures: what is lit is brighter, what is red is red, what moved changed.
#include <gtest/gtest.h>

#include <filesystem>

#include "PixelFacts.h"
#include "ScreenSession.h"

namespace screentest {
namespace {

const std::filesystem::path kRoom = std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "screen";

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(display.Name().empty()) << display.Error(); }

    Picture Shot(GameSession& game, const std::string& name) { return game.Screenshot(name); }

    VirtualDisplay display{1280, 720};
};

TEST_F(ScreenTest, AScreenshotIsTheWindowsSizeAndWrittenAsThatPicture) {
    GameSession game(display.Name(), kRoom);
    game.Must("frames 2");
    const Picture picture = Shot(game, "room");
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
}

TEST_F(ScreenTest, TheFlashlightMakesTheCentreBrighterThanTheCorners) {
    GameSession game(display.Name(), kRoom);
    game.Must("frames 2");
    const Picture p = Shot(game, "flashlight");
    ASSERT_EQ(p.width, 1280);
    const float centre = p.Mean(590, 310, 100, 100).Luma();
    for (auto [x, y] : {std::pair{0, 0}, {1180, 0}, {0, 620}, {1180, 620}}) {
        const float corner = p.Mean(x, y, 100, 100).Luma();
        EXPECT_GT(centre, corner * 2 + 10) << "corner at " << x << "," << y;
    }
    // With the flashlight off the same centre falls to the dark of the ambient light.
    game.Must("set /Eye Light intensity 0");
    game.Must("frames 1");
    EXPECT_LT(Shot(game, "dark").Mean(590, 310, 100, 100).Luma(), centre / 3);
}

TEST_F(ScreenTest, AMaterialSwapChangesThatObjectsPixels) {
    GameSession game(display.Name(), kRoom);
    game.Must("frames 2");
    const Picture red = Shot(game, "red");
    ASSERT_EQ(red.width, 1280);
    // The crate fills the middle of the view.
    EXPECT_GT(red.Count(600, 320, 80, 80, Reddish), 80 * 80 * 9 / 10);
    game.Must(R"(set /Crate MeshRenderer materials ["materials/Grey"])");
    game.Must("frames 1");
    const Picture grey = Shot(game, "grey");
    EXPECT_EQ(grey.Count(600, 320, 80, 80, Reddish), 0);
    // Nothing else changed: the corners are as they were.
    EXPECT_NEAR(grey.Mean(0, 0, 100, 100).Luma(), red.Mean(0, 0, 100, 100).Luma(), 1.0f);
}

TEST_F(ScreenTest, AMissingModelAndAMissingPictureDrawMagentaAndLogTheirFiles) {
    GameSession game(display.Name(), kRoom);
    game.Must("frames 2");
    const Picture p = Shot(game, "lost");
    ASSERT_EQ(p.width, 1280);
    // The lost model stands up and to the left of the crate, the lost picture up and right.
    EXPECT_GT(p.Count(0, 0, 640, 300, Magenta), 500);
    EXPECT_GT(p.Count(640, 0, 640, 300, Magenta), 500);
    EXPECT_EQ(p.Count(500, 300, 280, 120, Magenta), 0);
    const std::string log = game.Log();
    EXPECT_NE(log.find("models/NoSuchModel.glb"), std::string::npos) << log;
    EXPECT_NE(log.find("textures/NoSuchPicture.png"), std::string::npos) << log;
}

TEST_F(ScreenTest, AResizedWindowKeepsTheMenuInside) {
    GameSession game(display.Name(), kGame);
    ASSERT_EQ(PlayToMenu(game), "Home");
    for (auto [width, height] : {std::pair{800, 600}, {600, 800}, {1280, 400}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const engine::Json resized =
            game.Must("resize " + std::to_string(width) + " " + std::to_string(height));
        EXPECT_EQ(resized.value("width", 0), width);
        EXPECT_EQ(resized.value("height", 0), height);
        game.Must("frames 1");
        const Picture p = Shot(game, "resized");
        EXPECT_EQ(p.width, width);
        EXPECT_EQ(p.height, height);
        for (const char* widget : {"/Menu/Play", "/Menu/Chapters", "/Menu/Music", "/Menu/Sound"}) {
            const engine::Json r = game.Must(std::string("rect ") + widget);
            EXPECT_GE(r.value("x", -1.0), 0) << widget;
            EXPECT_GE(r.value("y", -1.0), 0) << widget;
            EXPECT_LE(r.value("x", 0.0) + r.value("width", 1e9), width + 0.5) << widget;
            EXPECT_LE(r.value("y", 0.0) + r.value("height", 1e9), height + 0.5) << widget;
            EXPECT_GT(r.value("width", 0.0), 0) << widget;
        }
    }
}

// Two panels 8 m ahead, 3 m by 2 m: "Open Panel" on the left in plain view, "Hidden Panel" on
// the right behind a red box. Each holds a block at its top (drawn clear until it is given a
// colour) and a result line below it. Seen from the eye, a block covers about 156x62 pixels
// around (445, 329) on the left and (835, 329) on the right; the line sits around y 399.
TEST_F(ScreenTest, AWorldCanvasIsDrawnInTheLevelAndHiddenByWhatStandsInFront) {
    GameSession game(display.Name(), kRoom);
    game.Must("frames 2");
    game.Must("load 1");
    game.Must("frames 2");
    ASSERT_EQ(game.Must("scenes").value("active", ""), "World Canvas");
    const Picture clear = Shot(game, "panels-clear");
    ASSERT_EQ(clear.width, 1280);
    EXPECT_EQ(clear.Count(400, 310, 90, 36, White), 0);
    EXPECT_EQ(clear.Count(380, 380, 130, 40, White), 0);

    for (const char* panel : {"/Open Panel", "/Hidden Panel"}) {
        game.Must(std::string("set ") + panel + "/Block Image color [1, 1, 1, 1]");
        game.Must(std::string("set ") + panel + R"(/Result StyledLabel text "YOU WIN")");
    }
    game.Must("frames 1");
    const Picture shown = Shot(game, "panels-shown");
    // The open block is unlit white all over; its line has white letters on the wall's grey.
    EXPECT_GT(shown.Count(400, 310, 90, 36, White), 90 * 36 * 9 / 10);
    EXPECT_GT(shown.Count(380, 380, 130, 40, White), 200);
    // The box in front hides the right-hand panel: red where its block and line would be.
    EXPECT_EQ(shown.Count(790, 310, 90, 36, White), 0);
    EXPECT_EQ(shown.Count(770, 380, 130, 40, White), 0);
    EXPECT_GT(shown.Count(790, 310, 90, 36, Reddish), 90 * 36 * 9 / 10);
    // Between its widgets the panel is clear: the wall shows through as it was.
    EXPECT_NEAR(shown.Mean(332, 335, 20, 20).Luma(), clear.Mean(332, 335, 20, 20).Luma(), 2.0f);
    // A widget in the level has no rectangle on the screen to report.
    const engine::Json rect = game.Send("rect /Open Panel/Block");
    EXPECT_FALSE(rect.value("ok", true));
    EXPECT_NE(rect.value("error", "").find("world canvas /Open Panel"), std::string::npos) << rect.dump();
}

// A wall 6 m ahead with two doorways (x -3..-1 and 1..3, 2.6 m high) into two rooms split by
// a wall along x 0, a red crate 3 m behind each doorway, seen around pixels (501, 374) and
// (779, 374). The zones and portals come as a scene of their own, loaded over the rooms: a zone
// before the wall and one for each room, the left doorway open and the right one shut (an
// opening marked shut, with no door in it, so that only the culling keeps the right room's
// crate off the screen).
TEST_F(ScreenTest, WhatLiesBehindAShutDoorwayIsNotDrawnAndTheRestLooksTheSame) {
    GameSession game(display.Name(), kRoom);
    game.Must("frames 1");
    game.Must("load 2");
    game.Must("frames 2");
    const Picture open = Shot(game, "no-zones");
    ASSERT_EQ(open.width, 1280);
    EXPECT_EQ(game.Must("draws").value("hidden", -1), 0);
    const int crate = 30 * 30 * 9 / 10;
    ASSERT_GT(open.Count(486, 359, 30, 30, Reddish), crate);
    ASSERT_GT(open.Count(764, 359, 30, 30, Reddish), crate);

    game.Must("load 3 additive");
    game.Must("frames 2");
    const Picture zoned = Shot(game, "zones");
    EXPECT_GT(zoned.Count(486, 359, 30, 30, Reddish), crate);
    EXPECT_EQ(zoned.Count(764, 359, 30, 30, Reddish), 0);
    EXPECT_GT(game.Must("draws").value("hidden", -1), 0);
    // The left half, seen through the open doorway, is as it was.
    EXPECT_NEAR(zoned.Mean(0, 0, 640, 720).Luma(), open.Mean(0, 0, 640, 720).Luma(), 0.5f);

    game.Must("set /Right Doorway VisibilityPortal open true");
    game.Must("frames 1");
    const Picture both = Shot(game, "both-open");
    EXPECT_GT(both.Count(764, 359, 30, 30, Reddish), crate);
    EXPECT_EQ(game.Must("draws").value("hidden", -1), 0);
    EXPECT_NEAR(both.Mean(0, 0, 1280, 720).Luma(), open.Mean(0, 0, 1280, 720).Luma(), 0.5f);
}

// Each answer is ok only when the picture was really written, and no PNG byte ever reaches the
// answers: the next command is still answered as JSON.
TEST_F(ScreenTest, AScreenshotIntoSomethingThatIsNoFileIsRefusedAndTheAnswersGoOn) {
    GameSession game(display.Name(), kRoom);
    game.Must("frames 1");
    const std::string targets[] = {"/dev/full", "/dev/stdout", "/proc/self/mem",
                                   (game.Folder() / "a").string() + std::string("\0b.png", 6),
                                   "\"" + (game.Folder() / "no folder/shot.png").string() + "\""};
    for (const std::string& target : targets) {
        const engine::Json answer = game.Send("screenshot " + target);
        EXPECT_FALSE(answer.value("ok", true)) << target << ": " << answer.dump();
        EXPECT_NE(answer.value("error", "").find("cannot write"), std::string::npos) << answer.dump();
        EXPECT_EQ(game.Send("frames 0").value("ok", false), true) << "after " << target;
    }
    EXPECT_FALSE(std::filesystem::exists(game.Folder() / "a"));
}

TEST(ScreenHeadlessTest, AScreenshotWithoutAWindowIsAClearError) {
    GameSession game("", kRoom);
    game.Must("frames 1");
    const std::filesystem::path file = game.Folder() / "never-written.png";
    const engine::Json answer = game.Send("screenshot " + file.string());
    EXPECT_FALSE(answer.value("ok", true));
    EXPECT_NE(answer.value("error", "").find("headless"), std::string::npos) << answer.dump();
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace screentest
