#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/PersistentSingleton.h"

namespace engine {
class AdMediation;
struct AdError;
struct AdPlacement;
}  // namespace engine

// The one place the game talks to the ad-mediation service. It starts the service once per
// run, keeps the banner at the bottom of the screen, shows interstitials when a panel or a
// chapter asks for a break, and hands a rewarded video's reward back to whoever asked for it
// once the video has closed.
class AdsManager : public PersistentSingleton<AdsManager> {
  public:
    // The app's key with the mediation service; only the first is passed on start-up.
    std::string mediationKeyAndroid = "5b1e0c2a";
    std::string mediationKeyIOS = "5b1e0c2a";

    // Preference-store key of the switch that suppresses interstitials (and the banner shown
    // on request). Only the value 1 counts as set.
    static inline const std::string KeyRemovedInterstitialAds = "removed_interstitial_ads";

    // Raised whenever the service reports that rewarded-video availability changed. Each world
    // has its own listeners.
    static engine::Event<bool>& OnVideoAvailableChanged(engine::World& world);

    void OnFirstFrame() override;
    void OnDestroyed() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();

    void SetRemoveInterstitialAds(int flag);
    bool IsRemovedInterstitialAds();

    // Shows a rewarded video when one is available; `completeAction` runs when it closes after
    // its reward was earned, `skipAction` (kept from earlier calls when absent) when it closes
    // without. Nothing runs when no video is available.
    void ShowRewardedVid(std::function<void()> completeAction, std::function<void()> skipAction = nullptr);
    bool IsRewardedVideoAvailable();

    // Whether interstitials obey the test-mode build switch. Tests flip it for one world to walk
    // both modes without a second build; the game never changes it.
    static void SetTestModeForTesting(engine::World& world, std::optional<bool> testMode);
    static bool IsTestMode(engine::World& world);

    // For tests and the driver: the reward flag of the video being shown, and whether the
    // start-up ran.
    bool IsFinishVideo() const { return isFinishVideo_; }
    bool IsStartedUp() const { return startedUp_; }

    static void Reflect(engine::TypeBuilder<AdsManager>& type);

  private:
    void InitMediation();
    void InitBanner();
    void InitInterstitial();
    void InitRewardedVideo();
    bool IsInterstitialAvailable();

    void OnLoadBannerFailed(const engine::AdError& error);
    void OnLoadBannerLoaded();
    void OnInterstitialClosed();
    void OnRewardedClosed();
    void OnRewardedCompleted(const engine::AdPlacement& placement);
    void OnRewardedVideoAvailableChanged(bool available);

    void Unsubscribe();
    engine::AdMediation& Mediation() const;

    // Emptied on the first frame; each list keeps its callback after it ran until the next
    // rewarded video replaces it.
    engine::Event<> onCompleteVideoEvent_;
    engine::Event<> onSkipVideoEvent_;
    bool isFinishVideo_ = false;
    bool startedUp_ = false;

    // The service outlives every scene, so the manager must take its handlers back when it
    // goes; these are the ids it subscribed with.
    engine::ListenerId bannerLoadedId_ = 0;
    engine::ListenerId bannerFailedId_ = 0;
    engine::ListenerId interstitialClosedId_ = 0;
    engine::ListenerId rewardedClosedId_ = 0;
    engine::ListenerId rewardedCompletedId_ = 0;
    engine::ListenerId availabilityId_ = 0;
};
