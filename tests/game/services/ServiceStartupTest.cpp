// The analytics and social services come up with the first scene; a failed analytics check
// is only written down, and the game plays on.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/AnalyticsService.h"
#include "game/services/AnalyticsInitializer.h"
#include "game/services/SocialSdkInitializer.h"
#include "tests/game/GameTestSupport.h"

namespace {

using game_test::GameRun;

struct AnalyticsCase {
    const char* name;
    const char* forceFailure;  // the service's force-failure setting, or none
    int extraInitializers;     // added beside the first scene's own one
    std::vector<std::string> infoLines;
    std::vector<std::string> errorLines;
};

void PrintTo(const AnalyticsCase& row, std::ostream* out) {
    *out << row.name;
}

class AnalyticsStartUp : public ::testing::TestWithParam<AnalyticsCase> {
  protected:
    void TearDown() override { unsetenv(engine::AnalyticsSettings::kForceFailureVariable); }
};

// The start-up's two lines, as a player's log shows them.
const std::string kSuccess = "analytics: SDK initialised";
const std::string kFailure = "analytics: could not resolve all dependencies: ";

// The start-up's own lines, without the service's.
std::vector<std::string> StartUpLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (line == kSuccess || line.rfind(kFailure, 0) == 0) kept.push_back(line);
    return kept;
}

TEST_P(AnalyticsStartUp, WritesOneLinePerStartWithTheStatus) {
    const AnalyticsCase& c = GetParam();
    if (c.forceFailure) setenv(engine::AnalyticsSettings::kForceFailureVariable, c.forceFailure, 1);
    GameRun run(game_test::kGameContent);
    for (int i = 0; i < c.extraInitializers; ++i)
        run.World().CreateObject("More").AddComponent<AnalyticsInitializer>();
    run.Runtime().Analytics().WaitForChecks();
    engine::log::TakeLines();  // nothing is written before the main loop hands the status back
    run.Frames(1);
    std::vector<engine::log::Line> lines = engine::log::TakeLines();
    std::vector<std::string> info, errors;
    for (const engine::log::Line& line : lines)
        (line.level == engine::log::Level::Info ? info : errors).push_back(line.text);
    EXPECT_EQ(StartUpLines(info), c.infoLines);
    EXPECT_EQ(StartUpLines(errors), c.errorLines);

    run.Frames(60);
    EXPECT_EQ(run.World().ActiveScene()->Name(), "Home") << "the game goes on whatever the check said";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsStartUp,
    ::testing::Values(
        AnalyticsCase{"Available", nullptr, 0, {kSuccess}, {}},
        AnalyticsCase{"Missing", "UnavailableMissing", 0, {}, {kFailure + "UnavailableMissing"}},
        AnalyticsCase{"Permission", "UnavailablePermission", 0, {}, {kFailure + "UnavailablePermission"}},
        AnalyticsCase{"AnyOtherValue", "1", 0, {}, {kFailure + "UnavailableOther"}},
        AnalyticsCase{
            "StartedThrice",
            nullptr,
            2,
            {"analytics: SDK initialised", "analytics: SDK initialised", "analytics: SDK initialised"},
            {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SocialStartUp, InitialisesOnTheFirstFrameAndIgnoresTheOverlay) {
    GameRun run(game_test::kGameContent);
    EXPECT_FALSE(run.Runtime().Social().IsInitialized());
    run.Frames(2);
    EXPECT_TRUE(run.Runtime().Social().IsInitialized());
    run.Runtime().Social().OpenOverlay();
    run.Frames(1);
    EXPECT_FLOAT_EQ(run.World().GetTime().timeScale, 1.0f) << "the game does not pause under the overlay";
    run.Runtime().Social().CloseOverlay();
    run.Frames(1);
    EXPECT_FLOAT_EQ(run.World().GetTime().timeScale, 1.0f);
}

}  // namespace
