/*
 * Simulates an ad network on a clock that only Update moves. A load is a deadline on that clock,
 * its success is a roll made when the deadline passes, and a shown advert is one record whose
 * elapsed time grows with each frame. The public calls check and change this state and queue
 * notices; Update then moves the clock, plays the advert, settles due loads and drains the queue,
 * in that order. Banner, interstitial and rewarded video each have their own load, but the two
 * full-screen kinds share a single advert slot, so one blocks the other.
 */
#include "engine/services/AdMediation.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Loads finish when the clock has reached their time; the slack keeps a delay of exactly N
// frames from slipping to N + 1 through float rounding of the frame time.
constexpr double kDueSlackSeconds = 1e-5;

std::size_t Index(AdFormat format) {
    return static_cast<std::size_t>(format);
}

}  // namespace

// Each format gets its own roll object, seeded with the shared seed and its index plus one, so
// loads of one format do not use up another's rolls.
AdMediation::AdMediation(AdConfig config) : config_(std::move(config)) {
    for (AdFormat format : kAllAdFormats) {
        fillRolls_[Index(format)] = FillRoll(config_.seed, Index(format) + 1);
    }
    // A working copy: SetRewardedAvailable changes this flag later and leaves the configuration as
    // it was.
    rewardedEnabled_ = config_.rewardedAvailable;
}

// Once started, a further call returns true without looking at its key. A refused key leaves the
// service unstarted, so Start can be called again with the right one.
bool AdMediation::Start(std::string_view appKey) {
    if (started_) {
        log::Info("ads: already started, start with key '{}' ignored", appKey);
        return true;
    }
    // The form is checked before the match so the log tells a malformed key from a well-formed key
    // of another app.
    if (!IsWellFormedAppKey(appKey)) {
        log::Error("ads: app key '{}' is not 8 lowercase hexadecimal characters; no adverts will be served",
                   appKey);
        return false;
    }
    if (appKey != config_.appKey) {
        log::Error("ads: app key '{}' is not this app's key; no adverts will be served", appKey);
        return false;
    }
    started_ = true;
    log::Info("ads: started with app key '{}'", appKey);
    // Rewarded videos have no request call, so their first load has to begin here.
    if (rewardedEnabled_) BeginLoad(AdFormat::Rewarded, rewarded_);
    return true;
}

bool AdMediation::ValidateIntegration() const {
    log::Info("ads: integration check");
    if (started_) {
        log::Info("ads:   app key '{}' accepted", config_.appKey);
    } else {
        log::Error("ads:   not started with this app's key; nothing will be served");
    }
    for (AdFormat format : kAllAdFormats) {
        const AdFormatConfig& settings = config_.Format(format);
        log::Info("ads:   {}: fill rate {:.2f}, load delay {:.2f} s", AdFormatName(format), settings.fillRate,
                  settings.loadDelaySeconds);
    }
    log::Info("ads:   advert length {:.2f} s, rewarded videos {}", config_.advertLengthSeconds,
              rewardedEnabled_ ? "on" : "off");
    log::Info(
        "ads:   listeners: banner loaded {}, banner failed {}, interstitial closed {}, rewarded closed {}, "
        "reward {}, availability {}",
        bannerLoadedNotice_.ListenerCount(), bannerLoadFailedNotice_.ListenerCount(),
        interstitialClosedNotice_.ListenerCount(), rewardedClosedNotice_.ListenerCount(),
        rewardedCompletedNotice_.ListenerCount(), rewardedAvailabilityNotice_.ListenerCount());
    log::Info("ads: integration {}", started_ ? "complete" : "incomplete");
    return started_;
}

// True means the caller must stop, and the refusal is already logged.
bool AdMediation::RefuseUnlessStarted(std::string_view what) const {
    if (started_) return false;
    log::Error("ads: {} refused, the service was not started with this app's key", what);
    return true;
}

// Stores an absolute deadline: at clock 10 with a delay of 1.5 s the load is due at 11.5. Calling
// it on a running load would restart the delay, so the request methods check the state first.
void AdMediation::BeginLoad(AdFormat format, Load& load) {
    load.state = LoadState::Loading;
    load.readyAt = realTime_ + config_.Format(format).loadDelaySeconds;
}

bool AdMediation::RollFill(AdFormat format) {
    FillRoll& roll = fillRolls_[Index(format)];
    // The roll is made even when an override will replace it, so forcing a result does not change
    // how many rolls the format has made.
    bool rolled = roll.Fills(config_.Format(format).fillRate);
    const std::optional<bool>& override = fillOverride_[Index(format)];
    return override.has_value() ? *override : rolled;
}

// The state test makes a load finish once, since a settled load keeps its old deadline. With a
// deadline of 11.5, a clock of 11.499995 already counts as due.
bool AdMediation::IsDue(const Load& load) const {
    return load.state == LoadState::Loading && realTime_ + kDueSlackSeconds >= load.readyAt;
}

// ---- banner ----

void AdMediation::RequestBanner(BannerSize size, BannerPosition position) {
    if (RefuseUnlessStarted("banner request")) return;
    // Only a running load blocks a request. A banner that has loaded leaves this state Empty and
    // is remembered in bannerLoaded_, so asking again refreshes it.
    if (banner_.state == LoadState::Loading) {
        log::Info("ads: banner request ignored, a banner is already loading");
        return;
    }
    bannerSize_ = size;
    bannerPosition_ = position;
    BeginLoad(AdFormat::Banner, banner_);
}

void AdMediation::DisplayBanner() {
    if (RefuseUnlessStarted("banner display")) return;
    bannerWanted_ = true;
}

// The loaded banner is kept, so a later DisplayBanner brings it back without a new request.
void AdMediation::HideBanner() {
    bannerWanted_ = false;
}

BannerView AdMediation::Banner() const {
    return {IsBannerDisplayed(), bannerSize_, bannerPosition_};
}

// ---- interstitial ----

void AdMediation::RequestInterstitial() {
    if (RefuseUnlessStarted("interstitial request")) return;
    if (interstitial_.state != LoadState::Empty) {
        log::Info("ads: interstitial request ignored, one is already {}",
                  interstitial_.state == LoadState::Ready ? "ready" : "loading");
        return;
    }
    BeginLoad(AdFormat::Interstitial, interstitial_);
}

void AdMediation::ShowInterstitial() {
    if (RefuseUnlessStarted("interstitial show")) return;
    // Both refusals come before any change, so a refused show does not use up a ready advert.
    if (interstitial_.state != LoadState::Ready) {
        log::Error("ads: interstitial show refused, none is ready");
        return;
    }
    if (advert_.IsShowing()) {
        log::Error("ads: interstitial show refused, a {} advert is on screen", AdvertKindName(advert_.kind));
        return;
    }
    // Emptying the slot at once lets the next interstitial be requested while this one is still on
    // screen.
    interstitial_.state = LoadState::Empty;
    advert_ = AdvertView{AdvertKind::Interstitial, 0, config_.advertLengthSeconds, false, false};
    log::Info("ads: interstitial shown");
}

// ---- rewarded video ----

bool AdMediation::IsRewardedVideoAvailable() const {
    return started_ && rewardedEnabled_ && rewarded_.state == LoadState::Ready;
}

void AdMediation::ShowRewardedVideo() {
    if (RefuseUnlessStarted("rewarded video show")) return;
    if (!IsRewardedVideoAvailable()) {
        log::Error("ads: rewarded video show refused, none is available");
        return;
    }
    if (advert_.IsShowing()) {
        log::Error("ads: rewarded video show refused, a {} advert is on screen",
                   AdvertKindName(advert_.kind));
        return;
    }
    // Using up the video makes availability false, which the report at the end passes on. The next
    // load waits until CloseAdvert.
    rewarded_.state = LoadState::Empty;
    advert_ = AdvertView{AdvertKind::Rewarded, 0, config_.advertLengthSeconds, false, false};
    log::Info("ads: rewarded video shown");
    ReportAvailabilityChange();
}

void AdMediation::SetRewardedAvailable(bool available) {
    rewardedEnabled_ = available;
    if (available) {
        // The switch is for tests and the driver: a video is there at once, not after a delay.
        rewarded_.state = LoadState::Ready;
    } else {
        // This also cancels a load in progress, because IsDue accepts only the Loading state.
        rewarded_.state = LoadState::Empty;
    }
    log::Info("ads: rewarded videos switched {}", available ? "on" : "off");
    ReportAvailabilityChange();
}

// Queues a notice only when the answer differs from the last one reported, so callers may call it
// after any change. The value is captured here, so a listener gets the state at the time of the
// change, not at delivery.
void AdMediation::ReportAvailabilityChange() {
    bool available = IsRewardedVideoAvailable();
    if (available == lastReportedAvailability_) return;
    lastReportedAvailability_ = available;
    notices_.Post([this, available] { rewardedAvailabilityNotice_.Raise(available); });
}

// Callers test rewardEarned first; setting it here is what keeps one showing from paying twice.
void AdMediation::EarnReward() {
    advert_.rewardEarned = true;
    log::Info("ads: rewarded video played to its end, reward '{}' x{} earned",
              config_.rewardedPlacement.rewardName, config_.rewardedPlacement.rewardAmount);
    notices_.Post(
        [this, placement = config_.rewardedPlacement] { rewardedCompletedNotice_.Raise(placement); });
}

// ---- the full-screen advert ----

bool AdMediation::CloseAdvert() {
    if (!advert_.IsShowing()) {
        log::Error("ads: close refused, no advert is on screen");
        return false;
    }
    // The kind is saved because the reset below clears it, and it still decides which notice to
    // send.
    AdvertKind closed = advert_.kind;
    log::Info("ads: {} closed after {:.2f} s{}", AdvertKindName(closed), advert_.elapsedSeconds,
              closed == AdvertKind::Rewarded && !advert_.rewardEarned ? ", before its end: no reward" : "");
    advert_ = AdvertView{};
    if (closed == AdvertKind::Interstitial) {
        notices_.Post([this] { interstitialClosedNotice_.Raise(); });
    } else {
        notices_.Post([this] { rewardedClosedNotice_.Raise(); });
        // The network fetches the next video once the screen is free again.
        if (started_ && rewardedEnabled_ && rewarded_.state == LoadState::Empty) {
            // Only an empty slot is refilled: a video switched on during playback is already Ready
            // and must not be put back to loading.
            BeginLoad(AdFormat::Rewarded, rewarded_);
        }
    }
    return true;
}

bool AdMediation::FinishAdvert() {
    if (!advert_.IsShowing()) {
        log::Error("ads: finish refused, no advert is on screen");
        return false;
    }
    // Jumps to the end: 3 s played of a 30 s advert becomes 30 s, which the closing log line then
    // shows.
    advert_.elapsedSeconds = std::max(advert_.elapsedSeconds, advert_.lengthSeconds);
    advert_.playedToEnd = true;
    // An advert that already played out in AdvancePlayback has earned its reward, so finishing it
    // then only closes it.
    if (advert_.kind == AdvertKind::Rewarded && !advert_.rewardEarned) EarnReward();
    return CloseAdvert();
}

// ---- test switches ----

void AdMediation::SetFill(AdFormat format, bool fills) {
    // The override is read when a load finishes, so it also decides a load that is already under
    // way.
    fillOverride_[Index(format)] = fills;
    log::Info("ads: {} fill switched {}", AdFormatName(format), fills ? "on" : "off");
}

void AdMediation::ClearFillOverride(AdFormat format) {
    fillOverride_[Index(format)].reset();
    log::Info("ads: {} fill back to its rate {:.2f}", AdFormatName(format), config_.Format(format).fillRate);
}

// ---- the frame ----

void AdMediation::AdvancePlayback(float dt) {
    // An advert that has ended stays on screen with its time held until it is closed.
    if (!advert_.IsShowing() || advert_.playedToEnd) return;
    advert_.elapsedSeconds += dt;
    if (advert_.elapsedSeconds + kDueSlackSeconds < advert_.lengthSeconds) return;
    // The last frame may overshoot: 29.99 s plus a 0.02 s frame gives 30.01 s, set back to a
    // length of 30 s.
    advert_.elapsedSeconds = advert_.lengthSeconds;
    advert_.playedToEnd = true;
    if (advert_.kind == AdvertKind::Rewarded && !advert_.rewardEarned) EarnReward();
}

void AdMediation::FinishDueLoads() {
    if (IsDue(banner_)) {
        // Cleared for both outcomes, so a new banner request is accepted after success or failure.
        banner_.state = LoadState::Empty;
        if (RollFill(AdFormat::Banner)) {
            bannerLoaded_ = true;
            notices_.Post([this] { bannerLoadedNotice_.Raise(); });
        } else {
            // A failed refresh keeps the banner already on screen, as a real network would.
            AdError error{AdErrorCode::NoFill, "the house network had no banner to fill the request"};
            log::Info("ads: banner load failed: {}", error.message);
            notices_.Post([this, error] { bannerLoadFailedNotice_.Raise(error); });
        }
    }
    if (IsDue(interstitial_)) {
        if (RollFill(AdFormat::Interstitial)) {
            interstitial_.state = LoadState::Ready;
        } else {
            // Back to Empty with no retry; the game has to request again.
            interstitial_.state = LoadState::Empty;
            log::Info("ads: interstitial load failed: no fill");
        }
    }
    if (IsDue(rewarded_)) {
        if (RollFill(AdFormat::Rewarded)) {
            rewarded_.state = LoadState::Ready;
            ReportAvailabilityChange();
        } else {
            // Nobody asks for rewarded videos, so the network keeps trying on its own.
            BeginLoad(AdFormat::Rewarded, rewarded_);
        }
    }
}

void AdMediation::Update(float unscaledDt) {
    // A NaN added to the clock would stay there and no load would ever come due. A bad frame time
    // counts as zero, and queued notices still go out.
    if (!std::isfinite(unscaledDt) || unscaledDt < 0) unscaledDt = 0;
    realTime_ += unscaledDt;
    AdvancePlayback(unscaledDt);
    FinishDueLoads();
    // Draining last delivers this frame's playback and load notices in the same Update, when the
    // state they report is already in place.
    notices_.Drain();
}

}  // namespace engine
