/*
 * Maps the words after `ads` to calls on the ad mediation. The driver reaches it through the table
 * from AdsCommands, whose entry fetches the mediation of the driven game and hands over to
 * RunAdsCommand. That picks a handler by the first word, and a handler answers with its members or
 * throws DriverError.
 */
#include "engine/drive/AdsCommands.h"

#include "engine/core/Json.h"

namespace engine {
namespace {

Json Status(const AdMediation& ads) {
    AdvertKind showing = ads.Showing();
    return Json{{"showing", showing == AdvertKind::None ? Json(nullptr) : Json(AdvertKindName(showing))},
                {"banner", ads.IsBannerDisplayed()},
                {"interstitialReady", ads.IsInterstitialReady()},
                {"rewardedAvailable", ads.IsRewardedVideoAvailable()}};
}

Json Close(AdMediation& ads, const DriverArgs& args) {
    // The count includes the verb itself, so exactly 1 means `close` with nothing after it.
    args.ExpectCount(1, 1, "ads close");
    if (!ads.CloseAdvert()) throw DriverError("no advert is showing");
    return Json::object();
}

Json Finish(AdMediation& ads, const DriverArgs& args) {
    args.ExpectCount(1, 1, "ads finish");
    if (!ads.FinishAdvert()) throw DriverError("no advert is showing");
    return Json::object();
}

Json Rewarded(AdMediation& ads, const DriverArgs& args) {
    constexpr const char* usage = "ads rewarded on|off";
    args.ExpectCount(2, 2, usage);
    ads.SetRewardedAvailable(args.OnOff(1, usage));
    return Json::object();
}

Json Fill(AdMediation& ads, const DriverArgs& args) {
    constexpr const char* usage = "ads fill banner|interstitial|rewarded on|off";
    args.ExpectCount(3, 3, usage);
    std::optional<AdFormat> format = AdFormatFromName(args.Word(1));
    // Rejects an unknown format before SetFill runs, so a mistyped word changes no fill setting.
    if (!format) throw DriverError(std::string("usage: ") + usage);
    ads.SetFill(*format, args.OnOff(2, usage));
    return Json::object();
}

Json Ads(Driver& driver, const DriverArgs& args) {
    return RunAdsCommand(driver.Driven().Ads(), args);
}

const NamedDriverCommand kAdsCommands[] = {{"ads", Ads}};

}  // namespace

Json RunAdsCommand(AdMediation& ads, const DriverArgs& args) {
    // A bare `ads` has no word 0, so this must come before the verb is read.
    if (args.Count() == 0) return Status(ads);
    const std::string& verb = args.Word(0);
    if (verb == "close") return Close(ads, args);
    if (verb == "finish") return Finish(ads, args);
    if (verb == "rewarded") return Rewarded(ads, args);
    if (verb == "fill") return Fill(ads, args);
    throw DriverError("unknown ads command '" + std::string(args.After(0)) +
                      "'; expected close, finish, rewarded or fill");
}

std::span<const NamedDriverCommand> AdsCommands() {
    // The span points into the static table and owns nothing, so callers may keep it.
    return kAdsCommands;
}

}  // namespace engine
