#include "game/services/AdsManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/AdMediation.h"
#include "game/core/TypeRegistration.h"
#include "game/data/Constant.h"

namespace {

struct AdsWorldState {
    engine::Event<bool> onVideoAvailableChanged;
    std::optional<bool> testModeOverride;
};

// The service's notices outlive any one manager, so each handler reaches the manager through
// a handle and does nothing once it is gone.
template <class... Args>
auto Forward(engine::Ref<AdsManager> self, void (AdsManager::*handler)(Args...)) {
    return [self, handler](Args... args) {
        if (AdsManager* manager = self.Get()) (manager->*handler)(args...);
    };
}

}  // namespace

engine::AdMediation& AdsManager::Mediation() const {
    return GetWorld().Service<engine::AdMediation>();
}

engine::Event<bool>& AdsManager::OnVideoAvailableChanged(engine::World& world) {
    return world.State<AdsWorldState>().onVideoAvailableChanged;
}

void AdsManager::SetTestModeForTesting(engine::World& world, std::optional<bool> testMode) {
    world.State<AdsWorldState>().testModeOverride = testMode;
}

bool AdsManager::IsTestMode(engine::World& world) {
    return world.State<AdsWorldState>().testModeOverride.value_or(Constant::IS_TEST_MODE);
}

void AdsManager::OnFirstFrame() {
    // A copy from a reloaded first scene is on its way out; the service is started once per run.
    if (Instance != this || startedUp_) return;
    onCompleteVideoEvent_.Clear();
    onSkipVideoEvent_.Clear();
    InitMediation();
    InitBanner();
    InitInterstitial();
    InitRewardedVideo();
    bannerFailedId_ = Mediation().BannerLoadFailed().Add(
        Forward(engine::Ref<AdsManager>(this), &AdsManager::OnLoadBannerFailed));
    bannerLoadedId_ = Mediation().BannerLoaded().Add(
        Forward(engine::Ref<AdsManager>(this), &AdsManager::OnLoadBannerLoaded));
    startedUp_ = true;
}

void AdsManager::OnDestroyed() {
    Unsubscribe();
}

void AdsManager::Unsubscribe() {
    // At the end of a run the service may already be gone together with its runtime.
    engine::AdMediation* mediation = GetWorld().TryService<engine::AdMediation>();
    if (!startedUp_ || mediation == nullptr) return;
    engine::AdMediation& ads = *mediation;
    ads.BannerLoadFailed().Remove(bannerFailedId_);
    ads.BannerLoaded().Remove(bannerLoadedId_);
    ads.InterstitialClosed().Remove(interstitialClosedId_);
    ads.RewardedClosed().Remove(rewardedClosedId_);
    ads.RewardedCompleted().Remove(rewardedCompletedId_);
    ads.RewardedAvailabilityChanged().Remove(availabilityId_);
    startedUp_ = false;
}

void AdsManager::InitMediation() {
    Mediation().Start(mediationKeyAndroid);
    Mediation().ValidateIntegration();
}

void AdsManager::InitBanner() {
    Mediation().RequestBanner(engine::BannerSize::Smart, engine::BannerPosition::Bottom);
}

void AdsManager::InitInterstitial() {
    Mediation().RequestInterstitial();
    interstitialClosedId_ = Mediation().InterstitialClosed().Add(
        Forward(engine::Ref<AdsManager>(this), &AdsManager::OnInterstitialClosed));
}

void AdsManager::InitRewardedVideo() {
    // The network keeps a rewarded video loaded on its own; the game only listens.
    engine::Ref<AdsManager> self(this);
    rewardedClosedId_ = Mediation().RewardedClosed().Add(Forward(self, &AdsManager::OnRewardedClosed));
    rewardedCompletedId_ =
        Mediation().RewardedCompleted().Add(Forward(self, &AdsManager::OnRewardedCompleted));
    availabilityId_ = Mediation().RewardedAvailabilityChanged().Add(
        Forward(self, &AdsManager::OnRewardedVideoAvailableChanged));
}

// ---- banner

void AdsManager::OnLoadBannerLoaded() {
    // Shown even with interstitials switched off: the switch only stops the banner on request.
    Mediation().DisplayBanner();
}

void AdsManager::OnLoadBannerFailed(const engine::AdError& /*error*/) {
    // One new request per failure, at once: the house network answers after its load delay,
    // so this cannot spin within a frame.
    InitBanner();
    Mediation().DisplayBanner();
}

void AdsManager::ShowBanner() {
    if (IsRemovedInterstitialAds()) return;
    Mediation().DisplayBanner();
}

void AdsManager::HideBanner() {
    Mediation().HideBanner();
}

// ---- interstitial

bool AdsManager::IsInterstitialAvailable() {
    return Mediation().IsInterstitialReady();
}

void AdsManager::ShowInterstitial() {
    if (IsTestMode(GetWorld()) || IsRemovedInterstitialAds()) return;
    // The caller goes on at once (often into a scene load); the advert covers whatever follows.
    if (IsInterstitialAvailable()) {
        Mediation().ShowInterstitial();
    } else {
        Mediation().RequestInterstitial();
    }
}

void AdsManager::OnInterstitialClosed() {
    if (!IsInterstitialAvailable()) Mediation().RequestInterstitial();
}

// ---- removed-interstitial switch

void AdsManager::SetRemoveInterstitialAds(int flag) {
    GetWorld().Service<engine::PrefStore>().SetInt(KeyRemovedInterstitialAds, flag);
    if (flag == 1) HideBanner();
}

bool AdsManager::IsRemovedInterstitialAds() {
    // Absent, text, or any number but 1 all leave interstitials on.
    return GetWorld().Service<engine::PrefStore>().GetInt(KeyRemovedInterstitialAds, 0) == 1;
}

// ---- rewarded video

void AdsManager::ShowRewardedVid(std::function<void()> completeAction, std::function<void()> skipAction) {
    isFinishVideo_ = false;
    if (!IsRewardedVideoAvailable()) return;
    // Only the latest caller is rewarded: a panel asking again replaces the earlier request.
    onCompleteVideoEvent_.Clear();
    if (completeAction) onCompleteVideoEvent_.Add(std::move(completeAction));
    if (skipAction) {
        onSkipVideoEvent_.Clear();
        onSkipVideoEvent_.Add(std::move(skipAction));
    }
    Mediation().ShowRewardedVideo();
}

bool AdsManager::IsRewardedVideoAvailable() {
    return Mediation().IsRewardedVideoAvailable();
}

void AdsManager::OnRewardedCompleted(const engine::AdPlacement& /*placement*/) {
    // The reward is paid on close, so a panel never resumes underneath a video still on screen.
    isFinishVideo_ = true;
}

void AdsManager::OnRewardedClosed() {
    if (isFinishVideo_) {
        onCompleteVideoEvent_.Raise();
    } else {
        onSkipVideoEvent_.Raise();
    }
}

void AdsManager::OnRewardedVideoAvailableChanged(bool available) {
    engine::Event<bool>& availabilityChanged = OnVideoAvailableChanged(GetWorld());
    if (availabilityChanged.HasListeners()) availabilityChanged.Raise(available);
}

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& type) {
    type.Base<engine::Component>()
        .Field("mediationKeyAndroid", &AdsManager::mediationKeyAndroid)
        .Field("mediationKeyIOS", &AdsManager::mediationKeyIOS)
        .Field("_isFinishVideo", &AdsManager::isFinishVideo_, 0)
        .Operation("ShowBanner", &AdsManager::ShowBanner)
        .Operation("HideBanner", &AdsManager::HideBanner)
        .Operation("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Operation("SetRemoveInterstitialAds", &AdsManager::SetRemoveInterstitialAds)
        .Operation("IsRemovedInterstitialAds", &AdsManager::IsRemovedInterstitialAds)
        .Operation("IsRewardedVideoAvailable", &AdsManager::IsRewardedVideoAvailable);
}

CLASPRIG_GAME_TYPE(AdsManager);
