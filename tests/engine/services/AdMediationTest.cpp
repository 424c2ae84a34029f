// Properties of the ad service beyond single flows: repeatable fills, the UI's view of a shown
// advert and the integration diagnostic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "LogCapture.h"
#include "engine/services/AdMediation.h"
#include "engine/services/FillRoll.h"

namespace engine {
namespace {

// Checks the ad service through direct calls instead of scripts, along with two helpers it is used
// with: the fill roll and the banner size. The service tests mostly follow one order: Start with
// the default key, request, one Update to let a load without delay finish, then show and inspect.
// The results cover repeatable fills, advert progress, banner placement and the integration check.
constexpr float kFrameTime = 1.0f / 60.0f;

// The zero delays let a load settle in the next Update, so each request costs one frame and one
// outcome.
AdConfig HalfFillConfig(std::uint64_t seed) {
    AdConfig config;
    config.seed = seed;
    config.Format(AdFormat::Banner) = {0.5f, 0.0f};
    config.Format(AdFormat::Interstitial) = {0.5f, 0.0f};
    return config;
}

// Requests `count` interstitials one after another, optionally with a banner load beside each,
// and returns which ones filled.
std::vector<bool> InterstitialOutcomes(std::uint64_t seed, int count, bool bannersBetween) {
    // A new service for each call starts the rolls for the seed from the beginning, which the
    // comparison of two runs relies on.
    AdMediation ads(HalfFillConfig(seed));
    ads.Start(AdConfig::kDefaultAppKey);
    std::vector<bool> filled;
    for (int i = 0; i < count; ++i) {
        ads.RequestInterstitial();
        if (bannersBetween) ads.RequestBanner(BannerSize::Standard, BannerPosition::Top);
        ads.Update(kFrameTime);
        filled.push_back(ads.IsInterstitialReady());
        // A filled interstitial is shown and closed at once, so the next round starts with none
        // ready and no advert on screen.
        if (ads.IsInterstitialReady()) {
            ads.ShowInterstitial();
            ads.CloseAdvert();
        }
    }
    return filled;
}

TEST(AdMediation, FillAtAFractionalRateRepeatsForASeedAndIsIndependentOfOtherFormats) {
    testing::LogCapture quiet;
    auto first = InterstitialOutcomes(42, 64, false);
    EXPECT_EQ(InterstitialOutcomes(42, 64, false), first);
    EXPECT_EQ(InterstitialOutcomes(42, 64, true), first) << "banner loads shifted the interstitial rolls";
    EXPECT_NE(InterstitialOutcomes(43, 64, false), first);
    long fills = std::count(first.begin(), first.end(), true);
    // At a rate of one half, 64 requests should give about 32 fills. The wide bounds catch rolls
    // that nearly always land on one side, and the fixed seed keeps the result the same from run
    // to run.
    EXPECT_GT(fills, 16);
    EXPECT_LT(fills, 48);
}

TEST(FillRoll, RateIsMetOverManyRolls) {
    for (float rate : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        FillRoll roll(7, 1);
        int fills = 0;
        constexpr int kRolls = 20000;
        for (int i = 0; i < kRolls; ++i)
            fills += roll.Fills(rate) ? 1 : 0;
        // At a rate of 0.5 the standard error over 20,000 rolls is about 0.0035, so the margin of
        // 0.015 is more than four times that. The cast avoids an integer division.
        EXPECT_NEAR(static_cast<double>(fills) / kRolls, rate, 0.015) << "rate " << rate;
    }
}

TEST(AdMediation, ShownAdvertReportsItsProgressInRealTime) {
    testing::LogCapture quiet;
    AdConfig config;
    config.advertLengthSeconds = 1.0f;
    config.Format(AdFormat::Interstitial) = {1.0f, 0.0f};
    AdMediation ads(config);
    ads.Start(AdConfig::kDefaultAppKey);
    ads.RequestInterstitial();
    ads.Update(kFrameTime);
    ads.ShowInterstitial();
    // Thirty frames of 1/60 s give 0.5 s, half of the 1 s advert. The update before the show does
    // not count towards it.
    for (int i = 0; i < 30; ++i)
        ads.Update(kFrameTime);
    const AdvertView& view = ads.CurrentAdvert();
    EXPECT_EQ(view.kind, AdvertKind::Interstitial);
    EXPECT_NEAR(view.elapsedSeconds, 0.5f, 1e-4f);
    EXPECT_NEAR(view.Progress(), 0.5f, 1e-4f);
    EXPECT_FALSE(view.playedToEnd);
    // A stalled or broken frame time must not push the advert along.
    ads.Update(-1.0f);
    ads.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(ads.CurrentAdvert().elapsedSeconds, 0.5f, 1e-4f);
    // In total 70 frames have now been played, about 1.17 s, yet the elapsed time must stop at the
    // advert's length of 1 s.
    for (int i = 0; i < 40; ++i)
        ads.Update(kFrameTime);
    EXPECT_TRUE(ads.CurrentAdvert().playedToEnd);
    EXPECT_FLOAT_EQ(ads.CurrentAdvert().elapsedSeconds, 1.0f);
    EXPECT_EQ(ads.Showing(), AdvertKind::Interstitial) << "an advert that ended waits for its close button";
}

TEST(AdMediation, BannerViewCarriesTheRequestedPlacement) {
    testing::LogCapture quiet;
    AdConfig config;
    config.Format(AdFormat::Banner) = {1.0f, 0.0f};
    AdMediation ads(config);
    ads.Start(AdConfig::kDefaultAppKey);
    ads.RequestBanner(BannerSize::Rectangle, BannerPosition::Top);
    // Displayed before it has loaded; the update that follows finishes the load and puts it on
    // screen.
    ads.DisplayBanner();
    ads.Update(kFrameTime);
    BannerView view = ads.Banner();
    EXPECT_TRUE(view.displayed);
    EXPECT_EQ(view.size, BannerSize::Rectangle);
    EXPECT_EQ(view.position, BannerPosition::Top);
}

TEST(BannerLayout, SmartBannerSpansTheWidthAndGrowsWithTheHeight) {
    struct Case {
        Vec2 screen;
        float height;
    };
    for (const Case& c : {Case{{640, 360}, 32}, Case{{1280, 720}, 50}, Case{{1920, 1080}, 90}}) {
        Vec2 extent = BannerExtent(BannerSize::Smart, c.screen);
        EXPECT_EQ(extent.x, c.screen.x);
        EXPECT_EQ(extent.y, c.height) << c.screen.x << "x" << c.screen.y;
    }
    // The rectangle keeps its fixed size even on the largest screen tested.
    EXPECT_EQ(BannerExtent(BannerSize::Rectangle, {1920, 1080}), Vec2(300, 250));
}

TEST(AdMediation, IntegrationCheckReportsWhetherTheServiceCanServe) {
    struct Case {
        const char* key;
        bool serves;
    };
    // The second key has the right form but is the wrong one, while the third does not have the
    // form at all.
    for (const Case& c : {Case{"5b1e0c2a", true}, Case{"0badc0de", false}, Case{"not-a-key", false}}) {
        testing::LogCapture capture;
        AdMediation ads;
        bool started = ads.Start(c.key);
        bool valid = ads.ValidateIntegration();
        EXPECT_EQ(started, c.serves) << c.key;
        EXPECT_EQ(valid, c.serves) << c.key;
        auto errors = capture.Errors();
        // A refused key is reported at start and again by the check.
        EXPECT_EQ(errors.size(), c.serves ? 0u : 2u) << c.key;
        if (!c.serves && !errors.empty()) {
            EXPECT_NE(errors.front().find(c.key), std::string::npos) << errors.front();
        }
        // Lines() still includes the errors read above, because the capture keeps what it has
        // collected. The minimum applies to the accepted key as well.
        EXPECT_GE(capture.Lines().size(), 5u) << "the check writes its findings";
    }
}

}  // namespace
}  // namespace engine
