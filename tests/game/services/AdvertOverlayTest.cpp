// The advert layer: up exactly while an advert is, above the game's own widgets, closed
// through its button, and in the way of every other tap.

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/runtime/AdvertOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using ads_test::AdsRun;
using engine::AdvertKind;

// Find hands back a reference, so the path has to name an object even while that object is hidden.
bool IsUp(AdsRun& run, const std::string& path) {
    return run.Find(path).ActiveInHierarchy();
}

// A full-screen button of the game's own, on the active scene's ordinary canvas.
class GameButton {
  public:
    explicit GameButton(AdsRun& run) {
        engine::SceneObject& root = run.World().CreateObject("GameCanvas");
        // The blocking checks need a canvas with a raised order: the overlay has to stop taps
        // before they reach even this one.
        root.AddComponent<engine::Canvas>()->sortOrder = 100;
        engine::SceneObject& object = run.World().CreateObject("Button", &root);
        engine::RectTransform* rect = object.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the button over its whole parent,
        // so a tap anywhere would reach it if nothing lay above.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        object.AddComponent<engine::Image>();
        // The listener keeps this object's address, so the GameButton must stay alive and in place
        // for as long as taps can arrive.
        object.AddComponent<engine::Button>()->AddListener([this] { ++taps; });
    }
    int taps = 0;
};

// Press and release land on the same point, which makes a click, and the frame afterwards lets its
// effects show before the caller checks them.
void Tap(AdsRun& run, float x, float y) {
    run.Drive("pointer down " + std::to_string(x) + " " + std::to_string(y));
    run.Drive("pointer up " + std::to_string(x) + " " + std::to_string(y));
    run.Frames(1);
}

TEST(AdvertOverlay, ShowsTheBannerStripAtTheBottomOnceItLoads) {
    AdsRun run;
    run.Frames(1);
    EXPECT_FALSE(IsUp(run, "/AdvertOverlay/Banner"));
    run.Frames(ads_test::kBannerLoadFrames);
    ASSERT_TRUE(IsUp(run, "/AdvertOverlay/Banner"));
    engine::UiRect strip =
        run.Find("/AdvertOverlay/Banner").GetComponent<engine::RectTransform>()->ScreenRect();
    // A smart banner on a 1080-high screen: the full width, 90 high, on the bottom edge.
    EXPECT_EQ(strip, (engine::UiRect{{0, 0}, {1920, 90}}));
    // Hiding is asked of the manager, not the overlay; the next frame gives the overlay time to
    // follow.
    run.Manager().HideBanner();
    run.Frames(1);
    EXPECT_FALSE(IsUp(run, "/AdvertOverlay/Banner"));
}

TEST(AdvertOverlay, CoversTheGameWhileAnAdvertShowsAndItsButtonClosesIt) {
    AdsRun run;
    // The banner's shorter load of 51 frames is over by now too, so its strip is up during the
    // taps below.
    run.Frames(ads_test::kInterstitialLoadFrames);
    GameButton game(run);
    Tap(run, 960, 540);
    // This first tap is the baseline: without it, a button that never worked would pass the
    // blocking checks.
    ASSERT_EQ(game.taps, 1) << "the game's button takes taps while no advert is up";
    EXPECT_FALSE(IsUp(run, "/AdvertOverlay/Advert"));

    run.Manager().ShowInterstitial();
    run.Frames(1);
    ASSERT_TRUE(IsUp(run, "/AdvertOverlay/Advert"));
    EXPECT_EQ(run.Find("/AdvertOverlay/Advert/Progress").GetComponent<engine::Label>()->text,
              "Advert ends in 5s");

    // Taps on the advert, on its text and on the banner strip all stop at the overlay.
    Tap(run, 960, 540);
    Tap(run, 100, 900);
    // A height of 20 falls within the strip, which runs from 0 to 90.
    Tap(run, 960, 20);
    EXPECT_EQ(game.taps, 1);
    // The advert's own surface does not close it; the stray taps are swallowed and it keeps
    // showing.
    EXPECT_EQ(run.Service().Showing(), AdvertKind::Interstitial);

    run.Drive("click /AdvertOverlay/Advert/Close");
    run.Frames(1);
    EXPECT_EQ(run.Service().Showing(), AdvertKind::None);
    EXPECT_FALSE(IsUp(run, "/AdvertOverlay/Advert"));
    // The same point that was blocked now counts again, so the overlay has let go of input as well
    // as disappeared.
    Tap(run, 960, 540);
    EXPECT_EQ(game.taps, 2);
}

TEST(AdvertOverlay, ARewardedVideoClosedThroughItsButtonBeforeTheEndPaysNothing) {
    AdsRun run;
    run.UntilEverythingLoaded();
    ads_test::CallRecorder recorder;
    run.Manager().ShowRewardedVid(recorder.Callback("reward"), recorder.Callback("skip"));
    // The video must be under way but short of its end, so that closing it counts as a skip.
    run.Frames(50);
    EXPECT_EQ(run.Find("/AdvertOverlay/Advert/Progress").GetComponent<engine::Label>()->text, "Reward in 4s");
    run.Drive("click /AdvertOverlay/Advert/Close");
    run.Frames(1);
    // Comparing the whole list also fails if the reward ran as well or the skip was reported
    // twice.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"skip"});
    EXPECT_FALSE(IsUp(run, "/AdvertOverlay/Advert"));
}

TEST(AdvertOverlay, StaysAboveTheGameAcrossSceneLoads) {
    AdsRun run;
    run.Frames(ads_test::kInterstitialLoadFrames);
    ASSERT_EQ(run.World().ActiveScene()->Name(), "Home");
    run.Manager().ShowInterstitial();
    // The scene changes while the advert is up, which would take the overlay with it if it
    // belonged to the active scene.
    run.Load("Boot");
    run.Frames(1);
    EXPECT_TRUE(IsUp(run, "/AdvertOverlay/Advert"));
    // The persistent scene is what keeps the overlay alive through the load.
    EXPECT_EQ(run.World().FindByPath("/AdvertOverlay")->GetScene(), &run.World().PersistentScene());
    // Enough frames to play the advert out. Reaching the end changes only the text; it still waits
    // to be closed.
    run.Frames(250);
    EXPECT_EQ(run.Find("/AdvertOverlay/Advert/Progress").GetComponent<engine::Label>()->text, "Close");
    run.Drive("ads close");
    run.Frames(1);
    EXPECT_FALSE(IsUp(run, "/AdvertOverlay/Advert"));
}

struct ProgressCase {
    AdvertKind kind;
    float elapsed;
    bool playedToEnd;
    const char* text;
};

TEST(AdvertOverlay, ProgressCountsDownWholeSecondsThenInvitesTheClose) {
    // The remaining time rounds up: 5 - 0.2 = 4.8 reads 5s and 5 - 4.01 = 0.99 reads 1s, while an
    // exact 5 - 1 stays 4s. At the end the wording depends on the kind of advert.
    const ProgressCase cases[] = {
        {AdvertKind::Interstitial, 0.0f, false, "Advert ends in 5s"},
        {AdvertKind::Interstitial, 0.2f, false, "Advert ends in 5s"},
        {AdvertKind::Interstitial, 4.01f, false, "Advert ends in 1s"},
        {AdvertKind::Interstitial, 5.0f, true, "Close"},
        {AdvertKind::Rewarded, 1.0f, false, "Reward in 4s"},
        {AdvertKind::Rewarded, 5.0f, true, "Reward earned - close"},
    };
    for (const ProgressCase& c : cases) {
        // The view is filled in by hand with a length of 5 seconds, so the text is checked without
        // running a game.
        engine::AdvertView view{c.kind, c.elapsed, 5.0f, c.playedToEnd, false};
        EXPECT_EQ(engine::AdvertOverlay::ProgressText(view), c.text) << c.elapsed;
    }
}

}  // namespace
