// The shipped game on a virtual display: the loading screen, the menu and the Sandbox, driven
// the way a player goes through them and checked by facts about the pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "PixelFacts.h"
#include "ScreenSession.h"

namespace screentest {
namespace {

class GameScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(display.Name().empty()) << display.Error(); }

    Picture Shot(const std::string& name) { return game.Screenshot(name); }
    struct Rect {
        int x, y, width, height;
    };
    Rect RectOf(const std::string& path) {
        const engine::Json r = game.Must("rect " + path);
        return {static_cast<int>(std::lround(r.value("x", 0.0))),
                static_cast<int>(std::lround(r.value("y", 0.0))),
                static_cast<int>(std::lround(r.value("width", 0.0))),
                static_cast<int>(std::lround(r.value("height", 0.0)))};
    }
    // From the loading screen to the menu, then into the Sandbox. It is loaded and drawn within
    // three frames; twenty leave it a third of a second to settle.
    void GoToSandbox() {
        ASSERT_EQ(PlayToMenu(game), "Home");
        game.Must("load 2");
        game.Must("frames 20");
    }

    VirtualDisplay display{1280, 720};
    GameSession game{display.Name(), kGame};
};

// A chapter opened with no hands shows no aim dot; given a hand (as the backpack pickup gives
// it), the same view gains the dot at the centre of the view, above the banner, and nothing
// else changes beside it.
TEST_F(GameScreenTest, TheAimDotMarksTheCentreOnceAHandIsReady) {
    ASSERT_EQ(PlayToMenu(game), "Home");
    game.Must("load _Game/Scenes/Chapter 1");
    game.Must("frames 30");
    const Picture before = Shot("no-hands");
    game.Must("call /Player StretchHand ShowHand 0");
    game.Must("frames 2");
    const Picture after = Shot("blue-hand");
    const Rect dot = RectOf("/Player/Touch/Aim/Dot");
    const int x = dot.x + dot.width / 2, y = dot.y + dot.height / 2;
    EXPECT_NEAR(x, after.width / 2, 2);
    auto gain = [&](int px, int py) {
        return after.Mean(px - 3, py - 3, 6, 6).Luma() - before.Mean(px - 3, py - 3, 6, 6).Luma();
    };
    EXPECT_GT(gain(x, y), 25.0f) << "no dot at the centre";
    EXPECT_LT(std::abs(gain(x - 24, y)), 3.0f);
    EXPECT_LT(std::abs(gain(x + 24, y)), 3.0f);
}

// A chapter's first view is a place, not one wall colour: lamps, props and shadows give it a
// spread of brightness levels.
TEST_F(GameScreenTest, EachChaptersFirstViewHasManyLevelsOfBrightness) {
    constexpr int kLevels = 48;  // distinct luma values (of 256) across the middle of the view
    ASSERT_EQ(PlayToMenu(game), "Home");
    for (const char* chapter : {"_Game/Scenes/Chapter 1", "_Game/Scenes/Chapter 2"}) {
        game.Must(std::string("load ") + chapter);
        game.Must("frames 30");
        const Picture view =
            Shot(chapter[std::string(chapter).size() - 1] == '1' ? "chapter-1" : "chapter-2");
        std::set<int> levels;
        view.Count(300, 150, view.width - 600, view.height - 300, [&](Picture::Rgb c) {
            levels.insert(static_cast<int>(c.Luma()));
            return true;
        });
        EXPECT_GE(static_cast<int>(levels.size()), kLevels) << chapter;
    }
}

// The level's still pieces are drawn merged: each chapter's first view takes fewer draw calls
// than the same view with every piece drawn on its own (the stored MergeLevel setting at 0, in
// a second game beside this one) and looks the same; chapter 1's stays under 150.
TEST_F(GameScreenTest, EachChaptersFirstViewLooksTheSameMergedAsInPieces) {
    constexpr int kMostDrawCalls = 149;
    test_support::TempDir folder{"pieces"};
    const std::filesystem::path store = folder / "prefs.sqlite3";
    GameSession("", kGame, {}, store).Must("prefs set MergeLevel int 0");
    GameSession pieces(display.Name(), kGame, {}, store);
    ASSERT_EQ(PlayToMenu(game), "Home");
    ASSERT_EQ(PlayToMenu(pieces), "Home");
    for (const char* chapter : {"_Game/Scenes/Chapter 1", "_Game/Scenes/Chapter 2"}) {
        SCOPED_TRACE(chapter);
        for (GameSession* session : {&game, &pieces}) {
            session->Must(std::string("load ") + chapter);
            session->Must("frames 30");
        }
        const int mergedCalls = game.Must("draws").value("drawCalls", -1);
        const int pieceCalls = pieces.Must("draws").value("drawCalls", -1);
        EXPECT_LT(mergedCalls, pieceCalls);
        if (std::string(chapter).ends_with('1')) {
            EXPECT_GT(mergedCalls, 0);
            EXPECT_LE(mergedCalls, kMostDrawCalls);
        }
        const Picture merged = Shot("merged");
        const std::filesystem::path file = pieces.Folder() / "pieces.png";
        pieces.Must("screenshot " + file.string());
        const Picture apart = Picture::Load(file);
        ASSERT_EQ(merged.width, apart.width);
        ASSERT_EQ(merged.height, apart.height);
        EXPECT_NEAR(merged.Mean(0, 0, merged.width, merged.height).Luma(),
                    apart.Mean(0, 0, apart.width, apart.height).Luma(), 0.5f);
        int differing = 0;
        for (int y = 0; y < merged.height; ++y)
            for (int x = 0; x < merged.width; ++x)
                differing += std::abs(merged.At(x, y).Luma() - apart.At(x, y).Luma()) > 24 ? 1 : 0;
        EXPECT_LT(differing, merged.width * merged.height / 200);
    }
}

// The rock-paper-scissors machine's texts are drawn on the cabinet's face, where a player at
// its buttons reads them: walked up to it in the control room (chapter 1, quest 6), its white
// letters appear only within the cabinet, seen about 252x260 pixels round (364, 435); a step
// closer, right at the console, they still leave the hint at the top left as it was.
TEST_F(GameScreenTest, TheMachinesTextsStayOnItsCabinetAndOffTheHint) {
    ASSERT_EQ(PlayToMenu(game), "Home");
    game.Must("set /GameDataManager/PlayerData PlayerData currentQuest 6");
    game.Must("load _Game/Scenes/Chapter 1");
    game.Must("frames 40");
    // The same view without the machine's texts and with them.
    auto views = [&](const std::string& name) {
        const std::string screen = "set /Control Room/Rps Computer/Screen/";
        game.Must(screen + R"(Result StyledLabel text "")");
        game.Must(screen + R"(Title StyledLabel text "")");
        game.Must("frames 1");
        Picture blank = Shot(name + "-blank");
        game.Must(screen + R"(Result StyledLabel text "You lose!")");
        game.Must(screen + R"(Title StyledLabel text "3 times")");
        game.Must("frames 1");
        return std::pair{std::move(blank), Shot(name + "-texts")};
    };
    // A letter's pixel turns white from what was behind it; a flickering lamp only nudges the
    // edge of a white text already there (a level or two across the line of white).
    auto newWhite = [](const std::pair<Picture, Picture>& v, const Rect& r) {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                const Picture::Rgb before = v.first.At(x, y), after = v.second.At(x, y);
                n += White(after) && !White(before) && after.Luma() > before.Luma() + 20 ? 1 : 0;
            }
        return n;
    };
    const Rect hint = RectOf("/Ingame UI/Info/Hint Backing");

    game.Must("joystick -0.3 1");
    game.Must("frames 30");
    game.Must("joystick 0 0");
    game.Must("frames 30");
    const auto reach = views("machine");
    ASSERT_EQ(reach.second.width, 1280);
    const Rect cabinet{238, 305, 252, 260};
    const int onCabinet = newWhite(reach, cabinet);
    EXPECT_GT(onCabinet, 300) << "the texts are not on the cabinet";
    EXPECT_EQ(newWhite(reach, {0, 0, 1280, 720}), onCabinet) << "white letters beside the cabinet";

    game.Must("joystick 0 1");
    game.Must("frames 12");
    game.Must("joystick 0 0");
    game.Must("frames 30");
    const auto close = views("machine-close");
    EXPECT_EQ(newWhite(close, hint), 0) << "the machine's letters over the hint";
    EXPECT_NEAR(close.second.Mean(hint.x, hint.y, hint.width, hint.height).Luma(),
                close.first.Mean(hint.x, hint.y, hint.width, hint.height).Luma(), 1.0f);
}

TEST_F(GameScreenTest, TheLoadingFillGrowsBetweenTwoScreenshots) {
    game.Must("frames 6");
    const Rect bar = RectOf("/Loader/Progress");
    const Picture early = Shot("early");
    game.Must("frames 6");
    const Picture later = Shot("later");
    const int earlyFill = early.Count(bar.x, bar.y, bar.width, bar.height, Reddish);
    const int laterFill = later.Count(bar.x, bar.y, bar.width, bar.height, Reddish);
    EXPECT_GT(earlyFill, 0);
    // A tenth of the bar more each time the fill reads 0.1 higher.
    EXPECT_GT(laterFill, earlyFill + bar.width * bar.height / 10);
}

TEST_F(GameScreenTest, ThePlayButtonShowsItsColourWithItsLabelOverIt) {
    ASSERT_EQ(PlayToMenu(game), "Home");
    const Rect play = RectOf("/Menu/Play");
    const engine::Json color = game.Must("get /Menu/Play Image color").value("value", engine::Json::array());
    ASSERT_EQ(color.size(), 4u);
    const Picture::Rgb button{color[0].get<float>() * 255, color[1].get<float>() * 255,
                              color[2].get<float>() * 255};
    const Picture p = Shot("menu");
    auto isButton = [&](Picture::Rgb c) {
        return std::abs(c.r - button.r) < 12 && std::abs(c.g - button.g) < 12 &&
               std::abs(c.b - button.b) < 12;
    };
    auto isLabel = [&](Picture::Rgb c) { return c.Luma() > button.Luma() + 80; };
    const int inside = (play.width - 6) * (play.height - 6);
    EXPECT_GT(p.Count(play.x + 3, play.y + 3, play.width - 6, play.height - 6, isButton), inside / 2);
    EXPECT_GT(p.Count(play.x + 3, play.y + 3, play.width - 6, play.height - 6, isLabel), 300);
    // The label's pixels are the bright ones in the middle; the button's edges hold none.
    EXPECT_EQ(p.Count(play.x + 3, play.y + 3, 20, play.height - 6, isLabel), 0);
}

TEST_F(GameScreenTest, TheFlashlightMakesTheSandboxCentreBrighterThanItsCorners) {
    GoToSandbox();
    const Picture lit = Shot("lit");
    // The lower corners hold the touch controls; the view's own corners are the upper ones.
    const float centre = lit.Mean(590, 400, 100, 100).Luma();
    for (auto [x, y] : {std::pair{0, 0}, {1180, 0}}) {
        EXPECT_GT(centre, lit.Mean(x, y, 100, 100).Luma() * 2 + 10) << "corner at " << x << "," << y;
    }
    game.Must("set /Player/Main Camera Light intensity 0");
    game.Must("frames 1");
    EXPECT_LT(Shot("unlit").Mean(590, 400, 100, 100).Luma(), centre / 2);
}

TEST_F(GameScreenTest, ALaunchedRedHandShowsRedWhereTheDriverSaysItIs) {
    GoToSandbox();
    const engine::Json camera = game.Must("find /Player/Main Camera");
    const float fov = game.Must("get /Player/Main Camera Camera fieldOfView").value("value", 60.0f);
    const Picture before = Shot("before");
    game.Must("press RedHand");
    game.Must("frames 6");
    const engine::Json hand = game.Must("find /Player/Main Camera/Red Launcher/Red Hand");
    const Picture after = Shot("after");
    // The hand's position seen from the camera: into its frame (the inverse of its rotation),
    // then through the perspective onto the picture.
    const auto& e = camera["position"];
    const auto& q = camera["rotation"];
    const auto& h = hand["position"];
    const float dx = h[0].get<float>() - e[0].get<float>(), dy = h[1].get<float>() - e[1].get<float>(),
                dz = h[2].get<float>() - e[2].get<float>();
    const float qx = -q[0].get<float>(), qy = -q[1].get<float>(), qz = -q[2].get<float>(),
                qw = q[3].get<float>();
    // v' = v + 2w(u x v) + 2 u x (u x v) with u = (qx, qy, qz).
    const float cx = qy * dz - qz * dy, cy = qz * dx - qx * dz, cz = qx * dy - qy * dx;
    const float vx = dx + 2 * (qw * cx + qy * cz - qz * cy);
    const float vy = dy + 2 * (qw * cy + qz * cx - qx * cz);
    const float vz = dz + 2 * (qw * cz + qx * cy - qy * cx);
    ASSERT_GT(vz, 0.1f) << "the hand is in front of the camera";
    const float tanHalf = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    const float aspect = static_cast<float>(after.width) / static_cast<float>(after.height);
    const int px =
        static_cast<int>((vx / (vz * tanHalf * aspect) + 1) * 0.5f * static_cast<float>(after.width));
    const int py = static_cast<int>((1 - vy / (vz * tanHalf)) * 0.5f * static_cast<float>(after.height));
    const int redBefore = before.Count(px - 30, py - 30, 60, 60, Reddish);
    const int redAfter = after.Count(px - 30, py - 30, 60, 60, Reddish);
    EXPECT_GT(redAfter, 100) << "around " << px << "," << py;
    EXPECT_LT(redBefore, redAfter / 4) << "around " << px << "," << py;
}

}  // namespace
}  // namespace screentest
