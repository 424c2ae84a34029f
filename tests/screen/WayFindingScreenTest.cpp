// What shows a player the way, seen on a virtual display: sockets wear the colour of the hand
// they want and light up once it has held; the goal's area has the light. Checked by facts about
// the pixels, the player turned and moved through the look area, the joystick and the buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ScreenSession.h"

namespace screentest {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

// A socket ring's own colours, strong enough that neither the rust of the boiler room's walls
// nor the lamps' warm light passes for them.
bool SocketBlue(Picture::Rgb c) {
    return c.b > 150 && c.b > c.r + 60 && c.b > c.g + 30;
}
bool SocketRed(Picture::Rgb c) {
    return c.r > 170 && c.r > c.g + 110 && c.r > c.b + 110;
}

// The middle of the 1280 x 720 view: clear of the hint, the touch buttons and the hands.
struct Region {
    int x = 300, y = 150, width = 700, height = 350;
};

struct Colour {
    int pixels = 0;
    float luma = 0;  // mean luma of those pixels
};

template <class Test>
Colour Measure(const Picture& view, Test test) {
    const Region r;
    Colour out;
    double sum = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (const Picture::Rgb c = view.At(x, y); test(c)) {
                ++out.pixels;
                sum += c.Luma();
            }
    if (out.pixels > 0) out.luma = static_cast<float>(sum / out.pixels);
    return out;
}

class WayFindingScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(display.Name().empty()) << display.Error(); }

    Picture Shot(const std::string& name) { return game.Screenshot(name); }
    void OpenChapter(int chapter, int quest) {
        ASSERT_EQ(PlayToMenu(game), "Home");
        game.Must("set /GameDataManager/PlayerData PlayerData currentQuest " + std::to_string(quest));
        game.Must("load _Game/Scenes/Chapter " + std::to_string(chapter));
        game.Must("frames 40");
    }
    float CameraYaw() {
        const engine::Json q = game.Must("find /Player/Main Camera")["rotation"];
        return 2 * std::atan2(q[1].get<float>(), q[3].get<float>()) * kDegrees;
    }
    // Turns the view (by drags on the look area, as a thumb does) until `path` is straight ahead.
    void Face(const std::string& path) {
        float error = 180;
        for (int attempt = 0; attempt < 8 && std::abs(error) > 0.5f; ++attempt) {
            const engine::Json eye = game.Must("find /Player/Main Camera")["position"];
            const engine::Json target = game.Must("find " + path)["position"];
            const float wanted = std::atan2(target[0].get<float>() - eye[0].get<float>(),
                                            target[2].get<float>() - eye[2].get<float>()) *
                                 kDegrees;
            error = std::remainder(wanted - CameraYaw(), 360.0f);
            // About 0.087 degrees of turn per unit of drag; the loop corrects what that misses.
            game.Must("look " + std::to_string(std::lround(error / 0.087f)) + " 0");
            game.Must("frames 2");
        }
        ASSERT_LT(std::abs(error), 0.5f) << "could not turn to " << path;
    }

    VirtualDisplay display{1280, 720};
    GameSession game{display.Name(), kGame};
};

// The boiler room (chapter 1, quest 10) has a socket for each hand on either wall. Each shows
// its hand's colour and none of the other's; the blue hand fired at the blue socket and held
// there its three seconds lights it brighter, still blue, once the hand has come back.
TEST_F(WayFindingScreenTest, SocketsWearTheirHandsColourAndLightUpOnceHeld) {
    OpenChapter(1, 10);
    Face("/Boiler Room/Red Socket");
    const Colour redOfRed = Measure(Shot("red-socket"), SocketRed);
    Face("/Boiler Room/Blue Socket");
    const Picture waiting = Shot("blue-socket");
    const Colour blueWaiting = Measure(waiting, SocketBlue);
    EXPECT_GT(redOfRed.pixels, 800) << "the red socket is not red";
    EXPECT_GT(blueWaiting.pixels, 800) << "the blue socket is not blue";
    EXPECT_LT(Measure(waiting, SocketRed).pixels, 20) << "red on the blue socket's wall";

    game.Must("press BlueHand");
    game.Must("frames 240");  // its flight, the 3 s hold and a little more
    game.Must("press BlueHand");
    game.Must("frames 60");  // the hand back at the backpack
    const Colour blueLit = Measure(Shot("blue-socket-lit"), SocketBlue);
    EXPECT_GT(blueLit.pixels, 800) << "the lit socket is no longer blue";
    EXPECT_GT(blueLit.luma, blueWaiting.luma + 30) << "the socket did not light up";
}

// Chapter 1 from its start, the flashlight off so only the lamps light the view: the forecourt
// is the goal and its walls are lit. Walking into the ticket hall's door clears it; walked back
// to the start, the same view finds the forecourt's walls darker and the ticket hall, the new
// goal, shining through the open door far brighter than the walls round it; the sign over the
// door, lit while the forecourt was the goal, hangs dark.
TEST_F(WayFindingScreenTest, TheGoalsAreaHasTheLightAndItMovesOnWithTheQuest) {
    OpenChapter(1, 0);
    game.Must("set /Player/Main Camera Light intensity 0");
    game.Must("frames 2");
    // The forecourt's side walls either side of the door, and the doorway, in the 1280 x 720 view.
    auto walls = [](const Picture& view) {
        return (view.Mean(200, 190, 300, 280).Luma() + view.Mean(780, 190, 300, 280).Luma()) / 2;
    };
    auto doorway = [](const Picture& view) { return view.Mean(580, 300, 120, 170).Luma(); };
    const Picture goal = Shot("forecourt-goal");

    game.Must("joystick 0 1");
    int walked = 0;
    for (; walked < 600; ++walked) {
        if (game.Must("get /GameDataManager/PlayerData PlayerData currentQuest").value("value", 0) == 1)
            break;
        game.Must("frames 1");
    }
    ASSERT_LT(walked, 600) << "the ticket hall's door never opened";
    game.Must("joystick 0 -1");
    game.Must("frames " + std::to_string(walked));
    game.Must("joystick 0 0");
    game.Must("frames 20");
    const Picture cleared = Shot("forecourt-cleared");

    EXPECT_LT(walls(cleared), walls(goal) * 0.75f) << "the cleared forecourt is not darker";
    EXPECT_GT(doorway(cleared), walls(cleared) * 3) << "the ticket hall does not shine through the door";
    // The "Ticket Hall" sign over the door shines while the forecourt is the goal: white letters
    // on blue enamel; once the forecourt is cleared it hangs dark, its letters grey.
    auto letters = [](const Picture& view) {
        return view.Count(560, 195, 160, 55,
                          [](Picture::Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150; });
    };
    auto enamel = [](const Picture& view) {
        return view.Count(560, 195, 160, 55, [](Picture::Rgb c) { return c.b > 80 && c.b > c.r + 40; });
    };
    EXPECT_GT(letters(goal), 400) << "no lit sign over the way on";
    EXPECT_GT(enamel(goal), 1500);
    EXPECT_LT(letters(cleared), letters(goal) / 10) << "the cleared room's sign still shines";
}

// Chapter 1 at the platform (quest 3), the flashlight off: walked back to the platform door and
// turned to the concourse, the hub. While the way to the lamp room still lies ahead through it,
// its floor is lit as hung; on that way (quest 5) it is brighter; once the goods yard, the last
// quest whose way leads through it, is behind (quest 9), it is darker than it was hung.
TEST_F(WayFindingScreenTest, TheHubKeepsItsLightWhileAWayStillLeadsThroughIt) {
    OpenChapter(1, 3);
    game.Must("set /Player/Main Camera Light intensity 0");
    Face("/Concourse/Platform Door");
    game.Must("joystick 0 1");
    game.Must("frames 60");
    game.Must("joystick 0 0");
    Face("/Concourse/Lamp 0");
    // The concourse's floor ahead, clear of the joystick, the buttons and the hands.
    auto floor = [](const Picture& view) { return view.Mean(420, 480, 560, 160).Luma(); };
    auto playOn = [&](int quests) {
        for (int i = 0; i < quests; ++i)
            game.Must("call /GameManager GameManager NextQuestSetUp");
        game.Must("frames 2");
    };
    const Picture ahead = Shot("hub-ahead");
    playOn(2);
    // The advert shown between quests: waited out, closed by a tap on its close button.
    game.Must("frames 420");
    game.Must("pointer down 1820 980");
    game.Must("frames 1");
    game.Must("pointer up 1820 980");
    game.Must("frames 10");
    const Picture onTheWay = Shot("hub-on-the-way");
    playOn(4);
    game.Must("frames 10");
    const Picture behind = Shot("hub-behind");

    // Measured about 1.13 and 0.73 times the floor as hung; the lamps are not all the light there.
    EXPECT_GT(floor(onTheWay), floor(ahead) * 1.08f) << "the hub on the way is not brighter";
    EXPECT_LT(floor(behind), floor(ahead) * 0.85f) << "the hub behind the player is not darker";
}

}  // namespace
}  // namespace screentest
