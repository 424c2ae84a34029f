// Reading the house network's settings: the shipped file is clean, and every bad field is
// named in an error line while its default stays in force.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "LogCapture.h"
#include "engine/services/AdConfig.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Runs the settings loader on good and spoilt input and checks two results together: the AdConfig
// that comes back and the error lines logged on the way. ParseAdConfig gets text and a source name
// to quote in its errors, while LoadAdConfig gets a path. The text below is the valid starting
// point, and Spoil swaps one fragment of it per case. A LogCapture has to exist before the load it
// watches, because its constructor throws away lines logged earlier.
const char* kValidConfig = R"({
  "appKey": "0a1b2c3d",
  "seed": 7,
  "advertLengthSeconds": 4.0,
  "rewardedAvailable": false,
  "banner": { "fillRate": 0.5, "loadDelaySeconds": 0.25 },
  "interstitial": { "fillRate": 0.75, "loadDelaySeconds": 1.5 },
  "rewarded": { "fillRate": 0.0, "loadDelaySeconds": 2.5 },
  "rewardedPlacement": { "name": "Revive", "rewardName": "Life", "rewardAmount": 2 }
})";

TEST(AdConfig, ShippedFileLoadsWithoutErrorsAndCarriesTheAppKey) {
    testing::LogCapture capture;
    AdConfig config = LoadAdConfig(std::filesystem::path(CLASPRIG_CONTENT_DIR) / "ads.json");
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // while the list is empty.
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
    // Pins the key in the shipped ads.json, so changing it there means changing this literal too.
    EXPECT_EQ(config.appKey, "5b1e0c2a");
    EXPECT_TRUE(IsWellFormedAppKey(config.appKey));
}

TEST(AdConfig, ValidTextSetsEveryField) {
    testing::LogCapture capture;
    AdConfig config = ParseAdConfig(kValidConfig, "test");
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_EQ(config.appKey, "0a1b2c3d");
    EXPECT_EQ(config.seed, 7u);
    EXPECT_FLOAT_EQ(config.advertLengthSeconds, 4.0f);
    EXPECT_FALSE(config.rewardedAvailable);
    EXPECT_FLOAT_EQ(config.Format(AdFormat::Banner).fillRate, 0.5f);
    EXPECT_FLOAT_EQ(config.Format(AdFormat::Banner).loadDelaySeconds, 0.25f);
    EXPECT_FLOAT_EQ(config.Format(AdFormat::Interstitial).fillRate, 0.75f);
    EXPECT_FLOAT_EQ(config.Format(AdFormat::Interstitial).loadDelaySeconds, 1.5f);
    EXPECT_FLOAT_EQ(config.Format(AdFormat::Rewarded).fillRate, 0.0f);
    EXPECT_FLOAT_EQ(config.Format(AdFormat::Rewarded).loadDelaySeconds, 2.5f);
    EXPECT_EQ(config.rewardedPlacement.name, "Revive");
    EXPECT_EQ(config.rewardedPlacement.rewardName, "Life");
    EXPECT_EQ(config.rewardedPlacement.rewardAmount, 2);
}

// The table pins the accepted form as eight lower-case hex digits. The refused rows cover upper
// case, seven and nine characters, a 'g', no text, and "5b1e 0c2", which has the right length but
// holds a space.
TEST(AdConfig, AppKeyForm) {
    struct Case {
        const char* key;
        bool wellFormed;
    };
    for (const Case& c :
         {Case{"5b1e0c2a", true}, Case{"00000000", true}, Case{"5B1E0C2A", false}, Case{"5b1e0c2", false},
          Case{"5b1e0c2a0", false}, Case{"5b1e0c2g", false}, Case{"", false}, Case{"5b1e 0c2", false}}) {
        EXPECT_EQ(IsWellFormedAppKey(c.key), c.wellFormed) << "'" << c.key << "'";
    }
}

// Replaces the first occurrence of `from` in the valid text, to spoil one field at a time.
std::string Spoil(const std::string& from, const std::string& to) {
    std::string text = kValidConfig;
    auto at = text.find(from);
    // ASSERT_NE returns without a value, which a function returning a string cannot do, so a
    // missing fragment is recorded here and the text comes back unchanged. The guard below is
    // needed because replace throws std::out_of_range for npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(AdConfig, BadFieldIsNamedAndKeepsItsDefault) {
    const AdConfig defaults;
    struct Case {
        std::string text;
        std::string namedField;                     // must appear in the error line
        std::function<bool(const AdConfig&)> kept;  // the spoilt field kept its default
    };
    // Spoil runs while this table is built, so a fragment missing from the valid text is reported
    // before the first case is parsed. Since the first match is changed, a fragment must be
    // specific: "fillRate": 0.5 hits the banner and not the interstitial's 0.75. In the last row
    // the misspelt key is the one named, and seed keeps its default because the text no longer
    // sets it.
    const Case cases[] = {
        {Spoil("\"0a1b2c3d\"", "\"0A1B2C3D\""), "appKey",
         [&](const AdConfig& c) { return c.appKey == defaults.appKey; }},
        {Spoil("\"appKey\": \"0a1b2c3d\",", ""), "appKey",
         [&](const AdConfig& c) { return c.appKey == defaults.appKey; }},
        {Spoil("\"seed\": 7", "\"seed\": -7"), "seed",
         [&](const AdConfig& c) { return c.seed == defaults.seed; }},
        {Spoil("4.0", "\"4\""), "advertLengthSeconds",
         [&](const AdConfig& c) { return c.advertLengthSeconds == defaults.advertLengthSeconds; }},
        {Spoil("4.0", "0"), "advertLengthSeconds",
         [&](const AdConfig& c) { return c.advertLengthSeconds == defaults.advertLengthSeconds; }},
        {Spoil("false", "0"), "rewardedAvailable",
         [&](const AdConfig& c) { return c.rewardedAvailable == defaults.rewardedAvailable; }},
        {Spoil("\"fillRate\": 0.5", "\"fillRate\": 1.5"), "banner.fillRate",
         [&](const AdConfig& c) {
             return c.Format(AdFormat::Banner).fillRate == defaults.Format(AdFormat::Banner).fillRate;
         }},
        {Spoil("\"fillRate\": 0.75, ", ""), "interstitial.fillRate",
         [&](const AdConfig& c) {
             return c.Format(AdFormat::Interstitial).fillRate ==
                    defaults.Format(AdFormat::Interstitial).fillRate;
         }},
        {Spoil("\"loadDelaySeconds\": 2.5", "\"loadDelaySeconds\": -1"), "rewarded.loadDelaySeconds",
         [&](const AdConfig& c) {
             return c.Format(AdFormat::Rewarded).loadDelaySeconds ==
                    defaults.Format(AdFormat::Rewarded).loadDelaySeconds;
         }},
        {Spoil("\"interstitial\": {", "\"interstitial\": 3, \"unused\": {"), "interstitial",
         [&](const AdConfig& c) {
             // Here interstitial becomes the number 3 and its old object moves under the key
             // unused, which keeps the text valid JSON. The 1.5 second delay in that object must
             // not be picked up.
             return c.Format(AdFormat::Interstitial).loadDelaySeconds ==
                    defaults.Format(AdFormat::Interstitial).loadDelaySeconds;
         }},
        {Spoil("\"rewardAmount\": 2", "\"rewardAmount\": -2"), "rewardedPlacement.rewardAmount",
         [&](const AdConfig& c) {
             return c.rewardedPlacement.rewardAmount == defaults.rewardedPlacement.rewardAmount;
         }},
        {Spoil("\"name\": \"Revive\"", "\"name\": \"\""), "rewardedPlacement.name",
         [&](const AdConfig& c) { return c.rewardedPlacement.name == defaults.rewardedPlacement.name; }},
        {Spoil("\"seed\"", "\"sead\""), "sead", [&](const AdConfig& c) { return c.seed == defaults.seed; }},
    };
    for (const Case& c : cases) {
        testing::LogCapture capture;
        AdConfig config = ParseAdConfig(c.text, "spoilt.json");
        auto errors = capture.Errors();
        bool named = false;
        for (const auto& error : errors) {
            // The quotes are part of the match, so an error about 'interstitial.fillRate' does not
            // count as naming 'interstitial'. Further error lines are allowed, since one match is
            // enough.
            named = named || (error.find("'" + c.namedField + "'") != std::string::npos &&
                              error.find("spoilt.json") != std::string::npos);
        }
        EXPECT_TRUE(named) << "no error line names '" << c.namedField << "' in:\n" << c.text;
        EXPECT_TRUE(c.kept(config)) << c.namedField << " did not keep its default";
        // Fields that were not spoilt still come from the text.
        EXPECT_FLOAT_EQ(config.Format(AdFormat::Banner).loadDelaySeconds, 0.25f) << c.namedField;
    }
}

TEST(AdConfig, UnreadableOrMalformedInputGivesDefaultsWithAnError) {
    const AdConfig defaults;
    struct Case {
        const char* what;
        // Held as a function so that the load runs inside the loop, after the LogCapture for its
        // case exists.
        std::function<AdConfig()> load;
    };
    const Case cases[] = {
        {"missing file", [] { return LoadAdConfig("/nonexistent/ads.json"); }},
        {"not JSON", [] { return ParseAdConfig("{ \"appKey\": ", "broken.json"); }},
        {"not an object", [] { return ParseAdConfig("[1, 2, 3]", "array.json"); }},
    };
    for (const Case& c : cases) {
        testing::LogCapture capture;
        AdConfig config = c.load();
        // A load that fails as a whole must log one line, not one more for each field it could not
        // find.
        EXPECT_EQ(capture.Errors().size(), 1u) << c.what;
        EXPECT_EQ(config.appKey, defaults.appKey) << c.what;
        EXPECT_EQ(config.seed, defaults.seed) << c.what;
        EXPECT_EQ(config.rewardedAvailable, defaults.rewardedAvailable) << c.what;
    }
}

TEST(AdConfig, AFolderOrAPipeInPlaceOfTheFileGivesDefaultsNamingIt) {
    const test_support::TempDir dir("ads-not-files");
    std::filesystem::create_directories(dir / "folder.json");
    // Opening a pipe for reading normally blocks until something opens it for writing, so a loader
    // that simply opened the path would hang here.
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    for (const char* name : {"folder.json", "pipe.json"}) {
        testing::LogCapture capture;
        AdConfig config = LoadAdConfig(dir / name);  // returns at once, without waiting for a writer
        ASSERT_EQ(capture.Errors().size(), 1u) << name;
        EXPECT_NE(capture.Errors().front().find((dir / name).string() + " cannot be read"), std::string::npos)
            << capture.Errors().front();
        EXPECT_EQ(config.appKey, AdConfig::kDefaultAppKey) << name;
    }
}

TEST(AdConfig, ADeepValueIsRefusedAndQuotedByItsStart) {
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    // With the outer object this nests 151 levels, below the limit of 200, so the value gets past
    // the depth check and is reported as a bad appKey instead.
    const std::string shallow = std::string(150, '[') + std::string(150, ']');
    {
        testing::LogCapture capture;
        AdConfig config = ParseAdConfig(R"({"appKey": )" + deep + "}", "deep.json");
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors().front().find("deep.json: arrays and objects nest deeper than 200 levels"),
                  std::string::npos)
            << capture.Errors().front().substr(0, 200);
        EXPECT_EQ(config.appKey, AdConfig::kDefaultAppKey);
    }
    testing::LogCapture capture;
    ParseAdConfig(R"({"appKey": )" + shallow + "}", "shallow.json");
    bool quoted = false;
    for (const std::string& error : capture.Errors()) {
        if (error.find("'appKey'") == std::string::npos) continue;
        // The quoted start is 57 brackets and three dots, 60 characters in all. The whole value is
        // 300 characters long, so the size check below fails if a line ever carries all of it.
        quoted = error.find("(found " + std::string(57, '[') + "...)") != std::string::npos;
        EXPECT_LT(error.size(), 300u) << error;
    }
    EXPECT_TRUE(quoted) << "the bad appKey is named and quoted by its start";
}

}  // namespace
}  // namespace engine
