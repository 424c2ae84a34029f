#pragma once
// Records carried by the mediation notices. The game does not read them, but a notice that
// carries its reason makes a log or a test say what happened.

#include <string>

namespace engine {

enum class AdErrorCode { NoFill, NotStarted, InvalidAppKey };

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

// The placement a rewarded video was shown for, and what it promised.
struct AdPlacement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

}  // namespace engine
