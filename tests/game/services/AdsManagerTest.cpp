// The ads manager over the local mediation service: start-up, the banner, the interstitial
// rules with the removed-interstitial switch and test mode, and who gets paid for a rewarded
// video.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>

#include "AdsTestSupport.h"

namespace {

// The stored switch's key, as saved games hold it.
const std::string kRemovedInterstitialKey = "removed_interstitial_ads";

using ads_test::AdsRun;
using ads_test::CallRecorder;
using engine::AdFormat;
using engine::AdvertKind;

// Matches the whole text and returns the number of lines when there is no match, so a result below
// lines.size() means the line was logged, and two results can be compared for order.
std::size_t IndexOfLine(const std::vector<engine::log::Line>& lines, const std::string& text) {
    auto it =
        std::find_if(lines.begin(), lines.end(), [&](const engine::log::Line& l) { return l.text == text; });
    return it == lines.end() ? lines.size() : static_cast<std::size_t>(it - lines.begin());
}

TEST(AdsStartUp, StartsTheServiceOnceWithTheKeyThenChecksItAndLoadsEveryFormat) {
    AdsRun run;
    // Empties the log, so the lines taken after the next frame belong to that frame alone.
    engine::log::TakeLines();
    EXPECT_FALSE(run.Service().IsStarted())
        << "the service starts on the manager's first frame, not on creation";
    run.Frames(1);
    std::vector<engine::log::Line> lines = engine::log::TakeLines();
    std::size_t started = IndexOfLine(lines, "ads: started with app key '5b1e0c2a'");
    std::size_t checked = IndexOfLine(lines, "ads: integration check");
    ASSERT_LT(started, lines.size());
    ASSERT_LT(checked, lines.size());
    // Both lines were shown to exist just above; without that, a missing integration check would
    // yield lines.size() and pass as coming later.
    EXPECT_LT(started, checked);
    // The integration check runs before any notice is subscribed.
    EXPECT_LT(IndexOfLine(lines,
                          "ads:   listeners: banner loaded 0, banner failed 0, interstitial closed 0, "
                          "rewarded closed 0, reward 0, availability 0"),
              lines.size());
    // One listener per notice shows that the manager subscribed after the check, and the same
    // count is used further down to catch a second subscription.
    EXPECT_EQ(run.Service().BannerLoaded().ListenerCount(), 1u);
    EXPECT_EQ(run.Service().BannerLoadFailed().ListenerCount(), 1u);
    EXPECT_EQ(run.Service().InterstitialClosed().ListenerCount(), 1u);
    EXPECT_EQ(run.Service().RewardedClosed().ListenerCount(), 1u);
    EXPECT_EQ(run.Service().RewardedCompleted().ListenerCount(), 1u);
    EXPECT_EQ(run.Service().RewardedAvailabilityChanged().ListenerCount(), 1u);

    // The banner appears without a request from the test, so start-up itself must have asked for
    // it.
    run.Frames(ads_test::kBannerLoadFrames);
    engine::BannerView banner = run.Service().Banner();
    EXPECT_TRUE(banner.displayed);
    EXPECT_EQ(banner.size, engine::BannerSize::Smart);
    EXPECT_EQ(banner.position, engine::BannerPosition::Bottom);
    run.UntilEverythingLoaded();
    EXPECT_TRUE(run.Service().IsInterstitialReady());
    EXPECT_TRUE(run.Manager().IsRewardedVideoAvailable());

    // The menu and a reloaded first scene bring no second start-up.
    run.Load("Home");
    // Loading the first scene again brings its objects in once more; a second manager that started
    // up would raise the count below to 2.
    run.Load("Boot");
    run.Frames(2);
    EXPECT_EQ(run.Service().BannerLoaded().ListenerCount(), 1u);
    // Covers what was logged since the lines were taken after the first frame, including both
    // scene loads.
    EXPECT_EQ(game_test::TakeLog(engine::log::Level::Error), std::vector<std::string>{});
}

TEST(AdsStartUp, AWrongKeyServesNothingAndTheGameGoesOn) {
    AdsRun run;
    // Changed before any frame has run, because the manager passes the key on in its first frame
    // and a later change would have no effect on the start.
    run.Find("/AdsManager").GetComponent<AdsManager>()->mediationKeyAndroid = "deadbeef";
    engine::log::TakeLines();
    run.UntilEverythingLoaded();
    EXPECT_FALSE(run.Service().IsStarted());
    EXPECT_FALSE(run.Service().Banner().displayed);
    // Asking for an advert while the service is not running must be harmless, and the game has to
    // have reached its menu regardless.
    run.Manager().ShowInterstitial();
    run.Frames(1);
    EXPECT_EQ(run.Service().Showing(), AdvertKind::None);
    EXPECT_EQ(run.World().ActiveScene()->Name(), "Home");
}

// ---- banner

TEST(AdsBanner, EachFailedLoadAsksOnceMoreSoTheBannerAppearsWhenTheNetworkFillsAgain) {
    AdsRun run;
    // Set before the first frame, so that the very first banner request already comes back empty.
    run.Service().SetFill(AdFormat::Banner, false);
    // One frame for start-up and then three load times, enough for the first request and its
    // repeats to fail.
    run.Frames(1 + 3 * ads_test::kBannerLoadFrames);
    EXPECT_FALSE(run.Service().Banner().displayed);
    // Discards the lines from the failing phase, so the check at the end looks at the recovery
    // alone.
    engine::log::TakeLines();
    run.Service().SetFill(AdFormat::Banner, true);
    // A single load time is enough, because the last failure has already put a new request under
    // way and the test makes none itself.
    run.Frames(ads_test::kBannerLoadFrames);
    EXPECT_TRUE(run.Service().Banner().displayed);
    // A second request while one is loading would be refused with this line.
    for (const engine::log::Line& line : engine::log::TakeLines())
        EXPECT_EQ(line.text.find("banner request ignored"), std::string::npos) << line.text;
}

// ---- interstitial and the removed-interstitial switch

// What "removed_interstitial_ads" holds before the run: nothing, an integer or a text.
struct StoredSwitch {
    // At most one of the two is set in a row; with neither, the key is absent from the store. They
    // are separate because a number and a text under the same key are read differently.
    std::optional<int> integer;
    std::optional<std::string> text;
};

struct InterstitialCase {
    const char* name;
    StoredSwitch stored;
    bool testMode;
    bool interstitialShown;
    // Whether ShowBanner brings the banner back after it was hidden, as opposed to the banner from
    // start-up, which is expected in all rows.
    bool bannerShownOnRequest;
};

void PrintTo(const InterstitialCase& row, std::ostream* out) {
    *out << row.name;
}

class InterstitialRules : public ::testing::TestWithParam<InterstitialCase> {};

// Stores the switch before the first frame, then tries an interstitial, a banner request and a
// rewarded video in turn, since the switch and test mode affect each of them differently.
TEST_P(InterstitialRules, ShowOnlyWhenNeitherSwitchForbidsIt) {
    const InterstitialCase& c = GetParam();
    AdsRun run(c.testMode);
    if (c.stored.integer) run.Runtime().Prefs().SetInt(kRemovedInterstitialKey, *c.stored.integer);
    if (c.stored.text) run.Runtime().Prefs().SetString(kRemovedInterstitialKey, *c.stored.text);
    run.UntilEverythingLoaded();

    // The banner from start-up shows whatever the switch says.
    EXPECT_TRUE(run.Service().Banner().displayed);
    // The same switch that reports interstitials as removed also blocks banner requests, so one
    // column serves for both, inverted.
    EXPECT_EQ(run.Manager().IsRemovedInterstitialAds(), !c.bannerShownOnRequest);

    run.Drive("call /AdsManager AdsManager ShowInterstitial");
    run.Frames(1);
    EXPECT_EQ(run.Service().Showing(), c.interstitialShown ? AdvertKind::Interstitial : AdvertKind::None);
    // The advert has to leave the screen before the rewarded video further down can be shown.
    if (c.interstitialShown) run.Drive("ads close");

    // Hidden first, so that what is displayed afterwards comes from the request and not from
    // start-up.
    run.Manager().HideBanner();
    run.Manager().ShowBanner();
    EXPECT_EQ(run.Service().Banner().displayed, c.bannerShownOnRequest);

    // Rewarded videos obey neither switch.
    CallRecorder recorder;
    // Leaves time for a rewarded video to be ready before the test asks for one.
    run.Frames(ads_test::kRewardedLoadFrames);
    run.Manager().ShowRewardedVid(recorder.Callback("reward"));
    run.Drive("ads finish");
    // The callback is expected after the frame that follows the end of the video, not inside the
    // driver command.
    run.Frames(1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"reward"});
}

// Only the integer 1 removes adverts: 0, 2 and the text "1" behave like an absent key. Test mode
// alone stops interstitials and leaves the banner, so TestMode and TestModeAndFlagOne differ in
// the last column. GoogleTest builds test names from the name column, which therefore has to be
// unique and limited to letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialRules,
                         ::testing::Values(InterstitialCase{"FlagAbsent", {}, false, true, true},
                                           InterstitialCase{"FlagOne", {1, {}}, false, false, false},
                                           InterstitialCase{"FlagTwo", {2, {}}, false, true, true},
                                           InterstitialCase{"FlagZero", {0, {}}, false, true, true},
                                           InterstitialCase{"FlagOneAsText", {{}, "1"}, false, true, true},
                                           InterstitialCase{"TestMode", {}, true, false, true},
                                           InterstitialCase{
                                               "TestModeAndFlagOne", {1, {}}, true, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The setter stores whatever number it is given, but acts on the banner for 1 alone: after 2 the
// banner stays up, and after 1 it is gone at once, without a frame in between.
TEST(AdsInterstitial, SettingTheSwitchStoresItAndOnlyOneHidesTheBanner) {
    AdsRun run;
    run.Frames(ads_test::kBannerLoadFrames);
    run.Drive("call /AdsManager AdsManager SetRemoveInterstitialAds 2");
    EXPECT_EQ(run.Runtime().Prefs().GetInt(kRemovedInterstitialKey), 2);
    EXPECT_TRUE(run.Service().Banner().displayed);
    run.Drive("call /AdsManager AdsManager SetRemoveInterstitialAds 1");
    EXPECT_EQ(run.Runtime().Prefs().GetInt(kRemovedInterstitialKey), 1);
    EXPECT_FALSE(run.Service().Banner().displayed);
    EXPECT_TRUE(run.Drive("call /AdsManager AdsManager IsRemovedInterstitialAds")["result"].get<bool>());
}

TEST(AdsInterstitial, AskingWhileNoneIsReadyRequestsOneForNextTime) {
    AdsRun run;
    // Makes the request from start-up fail, so the manager has nothing ready when the test first
    // asks.
    run.Service().SetFill(AdFormat::Interstitial, false);
    run.Frames(ads_test::kInterstitialLoadFrames);
    ASSERT_FALSE(run.Service().IsInterstitialReady());
    run.Service().SetFill(AdFormat::Interstitial, true);

    // Finds nothing to show and has the side effect of requesting one. That advert must wait for
    // the next call and not pop up by itself once it is loaded.
    run.Manager().ShowInterstitial();
    run.Frames(1);
    EXPECT_EQ(run.Service().Showing(), AdvertKind::None) << "nothing is shown for the call that found none";
    run.Frames(ads_test::kInterstitialLoadFrames);
    EXPECT_TRUE(run.Service().IsInterstitialReady());
    run.Manager().ShowInterstitial();
    EXPECT_EQ(run.Service().Showing(), AdvertKind::Interstitial);
}

// The closed advert is used up, so readiness drops first and returns after a full load time,
// without another request from the test.
TEST(AdsInterstitial, ClosingOneLoadsTheNext) {
    AdsRun run;
    run.Frames(ads_test::kInterstitialLoadFrames);
    run.Manager().ShowInterstitial();
    ASSERT_EQ(run.Service().Showing(), AdvertKind::Interstitial);
    run.Drive("ads close");
    run.Frames(1);
    EXPECT_FALSE(run.Service().IsInterstitialReady());
    run.Frames(ads_test::kInterstitialLoadFrames);
    EXPECT_TRUE(run.Service().IsInterstitialReady());
}

// ---- rewarded video

// Each step runs one frame after it. "show A" asks for a video paying callback A, "show A S"
// also with skip callback S, "wait N" runs N frames; any other step is an `ads` driver command.
struct RewardedCase {
    const char* name;
    // Run in order against one manager, so a later step sees the callbacks and the flag that
    // earlier ones left behind.
    std::vector<std::string> steps;
    std::vector<std::string> calls;  // callbacks that ran, in order
    bool finishVideo;                // the manager's reward flag at the end
};

void PrintTo(const RewardedCase& row, std::ostream* out) {
    *out << row.name;
}

class RewardedVideo : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(RewardedVideo, PaysOnCloseOnlyWhenTheRewardCameFirst) {
    const RewardedCase& c = GetParam();
    AdsRun run;
    run.UntilEverythingLoaded();
    CallRecorder recorder;
    for (const std::string& step : c.steps) {
        std::istringstream words(step);
        std::string verb, complete, skip;
        // The second word is a callback name for show and a frame count for wait. A missing third
        // word leaves skip empty, which means that no skip callback is given.
        words >> verb >> complete >> skip;
        if (verb == "wait") {
            run.Frames(std::stoi(complete));
        } else if (verb == "show") {
            run.Manager().ShowRewardedVid(recorder.Callback(complete),
                                          skip.empty() ? nullptr : recorder.Callback(skip));
        } else {
            // The step goes on whole, so "rewarded off" reaches the driver as "ads rewarded off".
            run.Drive("ads " + step);
        }
        // Lets the service's notices reach the manager before the next step. It follows a wait as
        // well, so "wait 260" runs 261 frames.
        run.Frames(1);
    }
    EXPECT_EQ(recorder.calls, c.calls);
    EXPECT_EQ(run.Manager().IsFinishVideo(), c.finishVideo);
    // Reads the flag a second time under its reflected name, so renaming that field breaks the
    // driver's access even if the method still works.
    EXPECT_EQ(run.Drive("get /AdsManager AdsManager _isFinishVideo")["value"].get<bool>(), c.finishVideo);
}

// A callback is paid at the close, not when the video is requested: in TwoRequestsBeforeAClose the
// second request replaces A, so B alone runs. A skip callback stays until another one replaces it,
// which is why S runs twice in its row. The last row shows that a request resets the reward flag
// to false even when there is no video to show.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideo,
    ::testing::Values(
        RewardedCase{"WatchedToTheEnd", {"show A S", "finish"}, {"A"}, true},
        RewardedCase{"PlayedOutThenClosed", {"show A S", "wait 260", "close"}, {"A"}, true},
        RewardedCase{"ClosedBeforeTheReward", {"show A S", "close"}, {"S"}, false},
        RewardedCase{"ClosedWithoutASkipCallback", {"show A", "close"}, {}, false},
        RewardedCase{"TwoRequestsBeforeAClose", {"show A", "rewarded on", "show B", "finish"}, {"B"}, true},
        RewardedCase{"SkipKeptWhenTheNextCallerGivesNone",
                     {"show A S", "close", "rewarded on", "show B", "close"},
                     {"S", "S"},
                     false},
        RewardedCase{"CompletionStaysAfterItRan",
                     {"show A", "finish", "rewarded on", "show B", "finish"},
                     {"A", "B"},
                     true},
        RewardedCase{"NoneAvailable", {"rewarded off", "show A S", "rewarded on"}, {}, false},
        RewardedCase{
            "NoneAvailableAfterAReward", {"show A", "finish", "rewarded off", "show B"}, {"A"}, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RewardedVideoAvailability, EveryChangeReachesTheWorldsEvent) {
    // Declared before the run so that it is destroyed after it; the listener below keeps a
    // reference to it for as long as the world exists.
    std::vector<bool> heard;
    AdsRun run;
    // Subscribed before the first frame, so the very first change to available is heard as well.
    AdsManager::OnVideoAvailableChanged(run.World()).Add([&](bool available) { heard.push_back(available); });
    run.UntilEverythingLoaded();
    run.Manager().ShowRewardedVid([] {});
    run.Frames(1);
    run.Drive("ads finish");
    run.Frames(ads_test::kRewardedLoadFrames);
    run.Drive("ads rewarded off");
    run.Frames(1);
    // True when the first video has loaded, false when showing it uses it up, true when the next
    // one has loaded, and false when the driver switches the supply off.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
