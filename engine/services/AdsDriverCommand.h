#pragma once
// The automation driver's `ads` commands, kept beside the service so the driver only forwards
// the words after "ads" and prints the answer.
//
//   ads                                   -> showing, banner, interstitialReady, rewardedAvailable
//   ads close                             the player closes the advert now
//   ads finish                            the advert plays to its end, then closes
//   ads rewarded on|off                   rewarded-video availability
//   ads fill banner|interstitial|rewarded on|off

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/services/AdMediation.h"

namespace engine {

// The answer of a bare `ads`: {"ok":true,"showing":"interstitial"|"rewarded"|null,
// "banner":bool,"interstitialReady":bool,"rewardedAvailable":bool}.
nlohmann::ordered_json AdsStatusAnswer(const AdMediation& ads);

// Runs one command; `arguments` is the rest of the line after "ads". A command that fails or
// is not understood answers {"ok":false,"error":"..."}.
nlohmann::ordered_json RunAdsDriverCommand(AdMediation& ads, std::string_view arguments);

}  // namespace engine
