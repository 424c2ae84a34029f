/*
 * Turns one line of text into a call on the ad service and its outcome into a JSON object.
 * RunAdsDriverCommand splits the line, picks a branch by the first word and the word count, and
 * answers through Ok or Fail; a blank line gets the status instead. No state is kept between
 * commands.
 */
#include "engine/services/AdsDriverCommand.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

using nlohmann::ordered_json;

// The words are views into the text, so it must outlive them. Runs of blanks count as one gap: "
// fill  banner on" gives fill, banner, on.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = text.find_first_not_of(" \t\r\n", at);
        // Only blanks are left, so trailing space adds no empty word.
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(" \t\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

ordered_json Ok() {
    return ordered_json{{"ok", true}};
}

ordered_json Fail(std::string message) {
    return ordered_json{{"ok", false}, {"error", std::move(message)}};
}

// An empty result means neither word, which callers must keep apart from a false for "off".
std::optional<bool> OnOff(std::string_view word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

}  // namespace

ordered_json AdsStatusAnswer(const AdMediation& ads) {
    ordered_json answer = Ok();
    AdvertKind showing = ads.Showing();
    // Both arms are wrapped because null and a name have no common type for the conditional.
    answer["showing"] =
        showing == AdvertKind::None ? ordered_json(nullptr) : ordered_json(AdvertKindName(showing));
    answer["banner"] = ads.IsBannerDisplayed();
    answer["interstitialReady"] = ads.IsInterstitialReady();
    answer["rewardedAvailable"] = ads.IsRewardedVideoAvailable();
    return answer;
}

ordered_json RunAdsDriverCommand(AdMediation& ads, std::string_view arguments) {
    std::vector<std::string_view> words = SplitWords(arguments);
    if (words.empty()) return AdsStatusAnswer(ads);

    std::string_view verb = words[0];
    // With extra words, as in "close now", this does not match and the line ends at the
    // unknown-command answer.
    if (verb == "close" && words.size() == 1) {
        return ads.CloseAdvert() ? Ok() : Fail("no advert is showing");
    }
    if (verb == "finish" && words.size() == 1) {
        return ads.FinishAdvert() ? Ok() : Fail("no advert is showing");
    }
    if (verb == "rewarded") {
        std::optional<bool> on = words.size() == 2 ? OnOff(words[1]) : std::nullopt;
        // This tests whether a value is present, so "off" passes and a wrong word or word count
        // gets the usage line.
        if (!on) return Fail("usage: ads rewarded on|off");
        ads.SetRewardedAvailable(*on);
        return Ok();
    }
    if (verb == "fill") {
        std::optional<AdFormat> format = words.size() == 3 ? AdFormatFromName(words[1]) : std::nullopt;
        std::optional<bool> on = words.size() == 3 ? OnOff(words[2]) : std::nullopt;
        if (!format || !on) return Fail("usage: ads fill banner|interstitial|rewarded on|off");
        ads.SetFill(*format, *on);
        return Ok();
    }
    return Fail("unknown ads command '" + std::string(arguments) +
                "'; expected close, finish, rewarded or fill");
}

}  // namespace engine
