// The advert flows, as scripts of service calls, driver commands and frames, each with the
// notices it must cause and the frame each arrives on. Frames are a fixed 0.1 s.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Json.h"
#include "engine/drive/AdsCommands.h"
#include "engine/services/AdMediation.h"

namespace engine {
namespace {

// Plays scripts of short text steps against an ad service and compares the notices it raises, with
// their frame numbers, to a list. Each row of kFlows becomes one test: it adjusts the shared
// config, builds a FlowRunner, feeds it the steps in order and compares the record at the end.
// Time moves only in "frames" steps, so delays turn into exact frame counts. State in between is
// read through the same `ads` command the driver uses.
constexpr float kFlowFrameTime = 0.1f;
constexpr const char* kKey = "5b1e0c2a";

// Fill rates of 1 make each load succeed until a script turns fill off, so the seed does not
// matter here. At 0.1 s a frame, a banner takes 5 frames, an interstitial 10, a rewarded video 3,
// and a shown advert plays for 20.
AdConfig FlowConfig() {
    AdConfig config;
    config.appKey = kKey;
    config.advertLengthSeconds = 2.0f;
    config.rewardedAvailable = true;
    // Each pair is the fill rate followed by the load delay in seconds.
    config.Format(AdFormat::Banner) = {1.0f, 0.5f};
    config.Format(AdFormat::Interstitial) = {1.0f, 1.0f};
    config.Format(AdFormat::Rewarded) = {1.0f, 0.3f};
    config.rewardedPlacement.name = "Revive";
    return config;
}

// Runs one script against a fresh service and records every notice as "frame:Name".
class FlowRunner {
  public:
    // The listeners are added before any step can call Start, so the first notice is recorded too.
    // They capture `this`, so a runner must stay where it was built: a copy's service would still
    // report to the old object.
    explicit FlowRunner(AdConfig config, bool retryBannerLikeTheGame) : ads_(std::move(config)) {
        ads_.BannerLoaded().Add([this] { Note("BannerLoaded"); });
        ads_.BannerLoadFailed().Add([this](const AdError&) {
            Note("BannerLoadFailed");
            // What the game's ads manager does on a failure: ask again and display at once.
            if (retry_) {
                // This request is made from inside the service's own notice. Its delay starts
                // afresh, which is why failures on frames 5 and 10 are followed by a load on frame
                // 15.
                ads_.RequestBanner(BannerSize::Smart, BannerPosition::Bottom);
                ads_.DisplayBanner();
            }
        });
        ads_.InterstitialClosed().Add([this] { Note("InterstitialClosed"); });
        ads_.RewardedClosed().Add([this] { Note("RewardedClosed"); });
        ads_.RewardedCompleted().Add(
            [this](const AdPlacement& placement) { Note("Reward(" + placement.name + ")"); });
        ads_.RewardedAvailabilityChanged().Add([this](bool available) {
            Note(std::string("Available(") + (available ? "true" : "false") + ")");
        });
        // Setting this after the listeners are added is fine, because the failure listener reads
        // it when a notice arrives.
        retry_ = retryBannerLikeTheGame;
    }

    // Steps:  start KEY | frames N | banner request|display|hide | interstitial request|show |
    //         rewarded show | ads ... (must answer ok) | ads! ... (must fail) |
    //         expect FIELD=VALUE ... (fields of the `ads` answer)
    void Run(const std::string& step) {
        std::istringstream words(step);
        std::string verb;
        words >> verb;
        std::string rest;
        std::getline(words, rest);
        if (verb == "start") {
            // getline leaves the space after the verb in `rest`, and with that space the key would
            // not match.
            ads_.Start(Trim(rest));
        } else if (verb == "frames") {
            int count = std::stoi(rest);
            for (int i = 0; i < count; ++i) {
                // Counted before Update, so notices raised during the first update carry frame 1.
                // The script "frames 3", "rewarded show", "frames 1" therefore records the loss of
                // availability as frame 4, although the call came after frame 3.
                ++frame_;
                ads_.Update(kFlowFrameTime);
            }
        } else if (step == "banner request") {
            ads_.RequestBanner(BannerSize::Smart, BannerPosition::Bottom);
        } else if (step == "banner display") {
            ads_.DisplayBanner();
        } else if (step == "banner hide") {
            ads_.HideBanner();
        } else if (step == "interstitial request") {
            ads_.RequestInterstitial();
        } else if (step == "interstitial show") {
            ads_.ShowInterstitial();
        } else if (step == "rewarded show") {
            ads_.ShowRewardedVideo();
        } else if (verb == "ads" || verb == "ads!") {
            std::string failure;
            try {
                RunAdsCommand(ads_, DriverArgs::Split(rest));
            } catch (const DriverError& e) {
                failure = e.what();
            }
            // An empty `failure` means the command was accepted. A plain "ads" step needs that,
            // and an "ads!" step needs a DriverError with a message.
            EXPECT_EQ(failure.empty(), verb == "ads") << step << " answered " << failure;
        } else if (verb == "expect") {
            // With no arguments the command answers with the service's state as a JSON object,
            // whose fields the checks look up.
            auto answer = RunAdsCommand(ads_, DriverArgs::Split(""));
            std::istringstream checks(rest);
            std::string check;
            // Checks are split at white space, so an expected value cannot contain a space.
            while (checks >> check) {
                auto eq = check.find('=');
                ASSERT_NE(eq, std::string::npos) << check;
                std::string field = check.substr(0, eq);
                ASSERT_TRUE(answer.contains(field)) << field;
                // The value is compared as JSON text, so strings need their quotes in the script:
                // showing="rewarded", but showing=null and banner=true.
                EXPECT_EQ(answer[field].dump(), check.substr(eq + 1))
                    << "after frame " << frame_ << ", at step '" << step << "'";
            }
        } else {
            FAIL() << "unknown step '" << step << "'";
        }
    }

    const std::vector<std::string>& Notices() const { return notices_; }

  private:
    static std::string Trim(const std::string& text) {
        auto first = text.find_first_not_of(' ');
        // Strips leading spaces only; text made up of spaces becomes empty.
        return first == std::string::npos ? "" : text.substr(first);
    }
    void Note(const std::string& name) { notices_.push_back(std::to_string(frame_) + ":" + name); }

    AdMediation ads_;
    bool retry_ = false;
    int frame_ = 0;
    std::vector<std::string> notices_;
};

// Rows fill these fields by position, so one that sets retryBanner must spell out
// rewardedAvailable first, as the banner retry row does.
struct Flow {
    const char* name;
    std::vector<std::string> steps;
    // Traced for the video that plays its length: it is available on frame 3 and shown, so
    // availability drops on frame 4. Twenty frames of 0.1 s make up its 2 s, giving the reward on
    // frame 23. The close after frame 33 is noticed on 34, and the next 0.3 s load covers frames
    // 34 to 36.
    std::vector<std::string> notices;
    bool rewardedAvailable = true;
    bool retryBanner = false;
};

// Every script starts the service with the right key unless it says otherwise; rewarded
// videos then become available after 0.3 s, on frame 3.
const Flow kFlows[] = {
    {"banner loads after its delay and shows only once displayed",
     {"start 5b1e0c2a", "banner request", "frames 4", "expect banner=false", "frames 1",
      "expect banner=false", "banner display", "expect banner=true", "banner hide", "expect banner=false"},
     {"3:Available(true)", "5:BannerLoaded"}},
    {"banner displayed before it loads appears when it loads",
     {"start 5b1e0c2a", "banner request", "banner display", "frames 4", "expect banner=false", "frames 1",
      "expect banner=true"},
     {"3:Available(true)", "5:BannerLoaded"}},
    {"banner without fill fails after its delay and never shows",
     {"start 5b1e0c2a", "ads fill banner off", "banner request", "banner display", "frames 5",
      "expect banner=false"},
     {"3:Available(true)", "5:BannerLoadFailed"}},
    {"banner failure then re-request: each failure asks once more until fill returns",
     {"start 5b1e0c2a", "ads fill banner off", "banner request", "frames 10", "ads fill banner on",
      "frames 5", "expect banner=true"},
     {"3:Available(true)", "5:BannerLoadFailed", "10:BannerLoadFailed", "15:BannerLoaded"},
     true,
     true},
    {"interstitial ready after its delay, then shown, then closed by the player",
     {"start 5b1e0c2a", "interstitial request", "frames 9", "expect interstitialReady=false", "frames 1",
      "expect interstitialReady=true showing=null", "interstitial show",
      "expect interstitialReady=false showing=\"interstitial\"", "frames 30",
      "expect showing=\"interstitial\"", "ads close", "expect showing=null", "frames 1"},
     {"3:Available(true)", "41:InterstitialClosed"}},
    {"interstitial without fill never becomes ready and cannot be shown",
     {"start 5b1e0c2a", "ads fill interstitial off", "interstitial request", "frames 20",
      "expect interstitialReady=false", "interstitial show", "expect showing=null", "frames 1"},
     {"3:Available(true)"}},
    {"interstitial used up by showing; a new request loads the next one",
     {"start 5b1e0c2a", "interstitial request", "frames 10", "interstitial show", "interstitial request",
      "frames 10", "expect interstitialReady=true showing=\"interstitial\"", "ads finish", "frames 1"},
     {"3:Available(true)", "21:InterstitialClosed"}},
    {"rewarded video finished: reward, then close, then the next video loads",
     {"start 5b1e0c2a", "frames 3", "expect rewardedAvailable=true", "rewarded show",
      "expect showing=\"rewarded\" rewardedAvailable=false", "frames 1", "ads finish", "expect showing=null",
      "frames 1", "expect rewardedAvailable=false", "frames 2", "expect rewardedAvailable=true"},
     {"3:Available(true)", "4:Available(false)", "5:Reward(Revive)", "5:RewardedClosed",
      "7:Available(true)"}},
    {"rewarded video closed early earns nothing",
     {"start 5b1e0c2a", "frames 3", "rewarded show", "frames 19", "ads close", "frames 3"},
     {"3:Available(true)", "4:Available(false)", "23:RewardedClosed", "25:Available(true)"}},
    {"rewarded video that plays its length rewards at once and waits for the close button",
     {"start 5b1e0c2a", "frames 3", "rewarded show", "frames 20", "expect showing=\"rewarded\"", "frames 10",
      "ads close", "frames 3"},
     {"3:Available(true)", "4:Available(false)", "23:Reward(Revive)", "34:RewardedClosed",
      "36:Available(true)"}},
    {"rewarded availability switch notices each change once",
     {"start 5b1e0c2a", "frames 5", "expect rewardedAvailable=false", "ads rewarded on", "ads rewarded on",
      "expect rewardedAvailable=true", "frames 1", "ads rewarded off", "frames 1", "rewarded show",
      "expect showing=null", "frames 1"},
     {"6:Available(true)", "7:Available(false)"},
     false},
    {"rewarded fill off: the network keeps trying until fill returns",
     {"start 5b1e0c2a", "ads fill rewarded off", "frames 10", "expect rewardedAvailable=false",
      "ads fill rewarded on", "frames 2"},
     {"12:Available(true)"}},
    {"one full-screen advert at a time",
     {"start 5b1e0c2a", "interstitial request", "frames 10", "rewarded show", "interstitial show",
      "expect showing=\"rewarded\" interstitialReady=true", "ads finish", "frames 3"},
     {"3:Available(true)", "11:Available(false)", "11:Reward(Revive)", "11:RewardedClosed",
      "13:Available(true)"}},
    {"a wrong app key serves nothing",
     {"start deadbeef", "banner request", "banner display", "interstitial request", "frames 20",
      "expect banner=false interstitialReady=false rewardedAvailable=false", "ads rewarded on",
      "expect rewardedAvailable=false", "rewarded show", "expect showing=null", "frames 1"},
     {}},
    {"driver commands that cannot run are refused",
     {"start 5b1e0c2a", "ads! close", "ads! finish", "ads! rewarded maybe", "ads! fill popup on",
      "ads! fill banner", "ads! dance", "expect showing=null"},
     {}},
};

// Names the flow in failure messages instead of dumping its bytes.
void PrintTo(const Flow& flow, std::ostream* out) {
    *out << flow.name;
}

// googletest finds the PrintTo above through the namespace of Flow, so the two must stay in the
// same one.
class AdFlow : public ::testing::TestWithParam<Flow> {};

TEST_P(AdFlow, NoticesArriveOnTheExpectedFrames) {
    testing::LogCapture quiet;
    const Flow& flow = GetParam();
    AdConfig config = FlowConfig();
    config.rewardedAvailable = flow.rewardedAvailable;
    FlowRunner runner(config, flow.retryBanner);
    for (const auto& step : flow.steps) {
        runner.Run(step);
        // A fatal failure inside Run returns from Run alone. Without this check the remaining
        // steps would go on from a broken state and bury the first failure.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Whole lists are compared, so an extra, missing or reordered notice fails the flow, even
    // between two notices of the same frame.
    EXPECT_EQ(runner.Notices(), flow.notices);
}

// Test names may hold only letters, digits and underscores and must be unique, so other characters
// are dropped and the row's index is added. "one full-screen advert at a time" at index 12 becomes
// "onefullscreenadvertatatime_12". Inserting a row renames the tests after it.
std::string FlowTestName(const ::testing::TestParamInfo<Flow>& flow) {
    std::string name;
    for (const char* c = flow.param.name; *c; ++c) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    return name + "_" + std::to_string(flow.index);
}

INSTANTIATE_TEST_SUITE_P(Flows, AdFlow, ::testing::ValuesIn(kFlows), FlowTestName);

}  // namespace
}  // namespace engine
