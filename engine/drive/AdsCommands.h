#pragma once
// The driver's `ads` command over the ad-mediation service:
//
//   ads                                   -> showing, banner, interstitialReady, rewardedAvailable
//   ads close                             the player closes the advert now
//   ads finish                            the advert plays to its end, then closes
//   ads rewarded on|off                   rewarded-video availability
//   ads fill banner|interstitial|rewarded on|off

#include <span>

#include "engine/drive/Driver.h"
#include "engine/services/AdMediation.h"

namespace engine {

std::span<const NamedDriverCommand> AdsCommands();

// One `ads` command on `ads`: the answer's members besides "ok" ("showing" as "interstitial",
// "rewarded" or null, "banner", "interstitialReady", "rewardedAvailable" for a bare `ads`).
// Throws DriverError for a failure.
Json RunAdsCommand(AdMediation& ads, const DriverArgs& args);

}  // namespace engine
