#pragma once
// A run of the game's first scene with the ads manager on it, and what a rewarded-video
// caller heard.

#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdMediation.h"
#include "game/services/AdsManager.h"
#include "tests/game/GameTestSupport.h"

namespace ads_test {

// The house network's load delays in content/ads.json, in frames of the tests' frame time,
// with one frame to spare for the notice that follows a load.
constexpr int kBannerLoadFrames = 51;
constexpr int kInterstitialLoadFrames = 101;
constexpr int kRewardedLoadFrames = 151;

class AdsRun : public game_test::GameRun {
  public:
    // The test mode the manager obeys for the run; the build switch is restored afterwards.
    explicit AdsRun(std::optional<bool> testMode = false);
    AdsRun(const AdsRun&) = delete;
    AdsRun& operator=(const AdsRun&) = delete;

    engine::AdMediation& Service() { return Runtime().Ads(); }
    AdsManager& Manager() { return *AdsManager::Instance; }
    // Runs frames until every start-up load has come in.
    void UntilEverythingLoaded() { Frames(kRewardedLoadFrames); }
};

// Callbacks that write their name into one shared list when they run.
class CallRecorder {
  public:
    std::function<void()> Callback(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
    std::vector<std::string> calls;
};

}  // namespace ads_test
