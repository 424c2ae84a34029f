// The monster glimpsed before a chase, seen on a virtual display: the Sandbox's glimpse stands
// eighteen metres down the hall, where the player looks. Checked by the pixels of its eyes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PixelFacts.h"
#include "ScreenSession.h"

namespace screentest {
namespace {

TEST(GlimpseScreenTest, ItsEyesAreSeenForAMomentThenGone) {
    struct Moment {
        const char* when;
        bool appear;  // told to appear first
        int frames;   // then run, at 60 a second
        bool seen;
    };
    const Moment moments[] = {
        {"before it appears", false, 1, false},
        {"as it appears", true, 2, true},
        {"half a second on", false, 30, true},
        {"past its 1.2 s", false, 50, false},
    };
    VirtualDisplay display{1280, 720};
    ASSERT_FALSE(display.Name().empty()) << display.Error();
    GameSession game{display.Name(), kGame};
    ASSERT_EQ(PlayToMenu(game), "Home");
    game.Must("load _Game/Scenes/Sandbox");
    game.Must("frames 20");
    // The hunting monster, whose eyes are the same, waits far behind the player's back.
    game.Must("call /Grimble Grimble TransportTo [0,0,-19] [0,1,0,0]");
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.when);
        if (moment.appear) game.Must("call /Grimble Glimpse MonsterGlimpse Appear");
        game.Must("frames " + std::to_string(moment.frames));
        const std::filesystem::path file = game.Folder() / "glimpse.png";
        game.Must("screenshot " + file.string());
        const Picture view = Picture::Load(file);
        const int eyes = view.Count(0, 0, view.width, view.height, PaleEye);
        if (moment.seen)
            EXPECT_GE(eyes, 6);
        else
            EXPECT_EQ(eyes, 0);
    }
}

}  // namespace
}  // namespace screentest
