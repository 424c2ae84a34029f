#pragma once
// The local ad-mediation service and its house network. It serves banners, interstitials and
// rewarded videos offline, after the load delays and with the fill rates of content/ads.json,
// timed by the real (unscaled) clock so adverts keep loading while the game is frozen.
//
// Every notice is queued and delivered from Update, which the engine calls once per frame on
// the main loop; no notice ever runs inside the call that caused it. A shown advert covers the
// game until the player closes it; a rewarded video reports its reward only once it has played
// to its end, and always before its close notice.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/services/AdConfig.h"
#include "engine/services/AdFormat.h"
#include "engine/services/AdNoticeTypes.h"
#include "engine/services/AdvertView.h"
#include "engine/services/BannerLayout.h"
#include "engine/services/FillRoll.h"
#include "engine/services/MainLoopQueue.h"

namespace engine {

class AdMediation {
  public:
    explicit AdMediation(AdConfig config = {});
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // Start-up. A key that is not the configured one logs an error and the service then serves
    // nothing: every request is refused with an error line.
    bool Start(std::string_view appKey);
    bool IsStarted() const { return started_; }
    // A diagnostic of the set-up, written to the log; true when the service can serve.
    bool ValidateIntegration() const;

    // Banner. A display asked for before the banner has loaded takes effect when it loads.
    void RequestBanner(BannerSize size, BannerPosition position);
    void DisplayBanner();
    void HideBanner();
    bool IsBannerDisplayed() const { return bannerLoaded_ && bannerWanted_; }
    BannerView Banner() const;

    // Interstitial: one advert is kept ready at a time and used up by showing it.
    void RequestInterstitial();
    bool IsInterstitialReady() const { return started_ && interstitial_.state == LoadState::Ready; }
    void ShowInterstitial();

    // Rewarded video: the network loads one on its own whenever rewarded videos are available.
    void ShowRewardedVideo();
    bool IsRewardedVideoAvailable() const;

    // The full-screen advert, for the UI layer and the driver.
    AdvertKind Showing() const { return advert_.kind; }
    const AdvertView& CurrentAdvert() const { return advert_; }
    // The player closes the advert now. A rewarded video closed before its end earns nothing.
    // False (and an error line) when no advert is showing.
    bool CloseAdvert();
    // The advert plays to its end, then closes: a rewarded video reports its reward first.
    bool FinishAdvert();

    // Test switches. Fill on or off overrides the configured fill rate until cleared.
    void SetRewardedAvailable(bool available);
    void SetFill(AdFormat format, bool fills);
    void ClearFillOverride(AdFormat format);

    // Notices, delivered from Update only.
    Event<>& BannerLoaded() { return bannerLoadedNotice_; }
    Event<const AdError&>& BannerLoadFailed() { return bannerLoadFailedNotice_; }
    Event<>& InterstitialClosed() { return interstitialClosedNotice_; }
    Event<>& RewardedClosed() { return rewardedClosedNotice_; }
    Event<const AdPlacement&>& RewardedCompleted() { return rewardedCompletedNotice_; }
    Event<bool>& RewardedAvailabilityChanged() { return rewardedAvailabilityNotice_; }

    // Advances the real clock by the frame's unscaled time, plays the shown advert, finishes
    // the loads that are due and delivers the queued notices.
    void Update(float unscaledDt);

    double RealTime() const { return realTime_; }
    const AdConfig& Config() const { return config_; }

  private:
    enum class LoadState { Empty, Loading, Ready };

    struct Load {
        LoadState state = LoadState::Empty;
        double readyAt = 0;
    };

    bool RefuseUnlessStarted(std::string_view what) const;
    void BeginLoad(AdFormat format, Load& load);
    bool RollFill(AdFormat format);
    bool IsDue(const Load& load) const;
    void AdvancePlayback(float dt);
    void FinishDueLoads();
    void EarnReward();
    void ReportAvailabilityChange();

    AdConfig config_;
    bool started_ = false;
    double realTime_ = 0;
    MainLoopQueue notices_;

    std::array<FillRoll, 3> fillRolls_;
    std::array<std::optional<bool>, 3> fillOverride_;  // empty: roll the configured rate

    Load banner_;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    BannerSize bannerSize_ = BannerSize::Smart;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;

    Load interstitial_;

    Load rewarded_;
    bool rewardedEnabled_ = true;
    bool lastReportedAvailability_ = false;

    AdvertView advert_;

    Event<> bannerLoadedNotice_;
    Event<const AdError&> bannerLoadFailedNotice_;
    Event<> interstitialClosedNotice_;
    Event<> rewardedClosedNotice_;
    Event<const AdPlacement&> rewardedCompletedNotice_;
    Event<bool> rewardedAvailabilityNotice_;
};

}  // namespace engine
