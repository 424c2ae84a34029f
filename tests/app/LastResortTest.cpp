// An exception nothing in the game caught ends the run with a log line and exit code 3, not an
// abort.
#include "app/LastResort.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace {

// One function handed to the guard, with the exit code and log text it must lead to.
struct GuardCase {
    const char* name;
    std::function<int()> run;
    int exitCode;
    const char* logged;  // nullptr: nothing logged
};

// The first case returns 1, which differs from both success and the guard's own 3, so a code
// passed through can be told apart. The throwing lambdas need their stated int result: deduced, it
// would be void, which std::function<int()> does not accept. The bad_alloc text relies on the
// standard library's what() giving the type's name.
const GuardCase kGuardCases[] = {
    {"ReturnsTheRunsOwnCode", [] { return 1; }, 1, nullptr},
    {"StandardException", []() -> int { throw std::runtime_error("model file torn"); }, 3,
     "The game stopped on an error it could not recover from: model file torn"},
    {"OutOfMemory", []() -> int { throw std::bad_alloc(); }, 3,
     "The game stopped on an error it could not recover from: std::bad_alloc"},
    {"SomethingElseThrown", []() -> int { throw 42; }, 3,
     "The game stopped on an error it could not recover from (not a standard exception)"},
};

class LastResortTest : public ::testing::TestWithParam<GuardCase> {
  protected:
    void SetUp() override {
        engine::log::SetEchoToStderr(false);
        // Takes out lines left by earlier tests, so the count checked later is this run's alone.
        engine::log::TakeLines();
    }
    // The echo is shared by the whole process, so it is turned on again for the tests that follow.
    void TearDown() override { engine::log::SetEchoToStderr(true); }
};

TEST_P(LastResortTest, EndsWithTheStatedCodeAndSaysWhy) {
    const GuardCase& c = GetParam();
    EXPECT_EQ(app::RunGuarded(c.run), c.exitCode);
    std::vector<engine::log::Line> lines = engine::log::TakeLines();
    if (!c.logged) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::log::Level::Error);
    EXPECT_EQ(lines[0].text, c.logged);
}

INSTANTIATE_TEST_SUITE_P(Runs, LastResortTest, ::testing::ValuesIn(kGuardCases),
                         [](const ::testing::TestParamInfo<GuardCase>& run) {
                             // GoogleTest builds the test's name from this, so each case name must
                             // be unique and free of spaces.
                             return std::string(run.param.name);
                         });

}  // namespace
