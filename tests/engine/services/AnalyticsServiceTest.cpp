// The dependency check runs on a worker and its status reaches the caller only from Update,
// on the main loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "engine/services/AnalyticsService.h"

namespace engine {
namespace {

// Follows a dependency status from the check to the caller's callback and tests how a failure is
// forced through settings or the environment. CheckAndFixDependenciesAsync starts a check,
// WaitForChecks blocks until the checks are done, and Update then runs the callbacks on the
// calling thread. A Delivery keeps the status together with the thread its callback ran on, so a
// callback made from the worker would show.
struct Delivery {
    DependencyStatus status;
    std::thread::id thread;
};

TEST(AnalyticsService, StatusIsDeliveredOnlyByUpdateOnTheMainThread) {
    struct Case {
        const char* what;
        AnalyticsSettings settings;
        DependencyStatus expected;
    };
    const Case cases[] = {
        {"normal check", AnalyticsSettings{}, DependencyStatus::Available},
        {"forced failure", AnalyticsSettings{DependencyStatus::UnavailableMissing},
         DependencyStatus::UnavailableMissing},
        {"forced other", AnalyticsSettings{DependencyStatus::UnavailablePermission},
         DependencyStatus::UnavailablePermission},
    };
    for (const Case& c : cases) {
        testing::LogCapture quiet;
        AnalyticsService service(c.settings);
        std::vector<Delivery> deliveries;
        service.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
            deliveries.push_back({status, std::this_thread::get_id()});
        });
        service.WaitForChecks();
        // Empty means something only because the wait has finished: without it, the worker might
        // simply not have got this far.
        EXPECT_TRUE(deliveries.empty()) << c.what << ": the worker called back directly";
        service.Update();
        ASSERT_EQ(deliveries.size(), 1u) << c.what;
        EXPECT_EQ(deliveries[0].status, c.expected) << c.what;
        EXPECT_EQ(deliveries[0].thread, std::this_thread::get_id()) << c.what;
        // A second update must find nothing left, so a status is handed over once.
        service.Update();
        EXPECT_EQ(deliveries.size(), 1u) << c.what << ": delivered twice";
    }
}

TEST(AnalyticsService, EachStartRunsItsOwnCheck) {
    testing::LogCapture quiet;
    AnalyticsService service(AnalyticsSettings{});
    // A plain int is enough, since the callbacks run inside Update on this thread.
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        service.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++calls; });
    service.WaitForChecks();
    service.Update();
    EXPECT_EQ(calls, 3);
}

TEST(AnalyticsService, DestroyedBeforeUpdateDropsTheStatusWithoutCallingBack) {
    testing::LogCapture quiet;
    bool called = false;
    {
        AnalyticsService service(AnalyticsSettings{});
        // There is no wait here, so the service may be destroyed while its check is still running.
        // The flag lives outside the block so that it can be read afterwards.
        service.CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
    }
    EXPECT_FALSE(called);
}

TEST(AnalyticsSettings, ForceFailureValues) {
    struct Case {
        const char* value;
        std::optional<DependencyStatus> forced;
        bool errorLogged;
    };
    // An unset variable, an empty one and "0" force nothing, while "1" and "true" force the
    // general failure. "Available" is not a failure, so it is logged and ignored; unknown text is
    // logged too, but still forces a failure.
    const Case cases[] = {
        {nullptr, std::nullopt, false},
        {"", std::nullopt, false},
        {"0", std::nullopt, false},
        {"1", DependencyStatus::UnavailableOther, false},
        {"true", DependencyStatus::UnavailableOther, false},
        {"UnavailableMissing", DependencyStatus::UnavailableMissing, false},
        {"UnavailableDisabled", DependencyStatus::UnavailableDisabled, false},
        {"Available", std::nullopt, true},
        {"broken", DependencyStatus::UnavailableOther, true},
    };
    for (const Case& c : cases) {
        testing::LogCapture capture;
        AnalyticsSettings settings = AnalyticsSettings::FromForceFailureValue(c.value, "TEST_VAR");
        const char* shown = c.value ? c.value : "(unset)";
        EXPECT_EQ(settings.forcedStatus, c.forced) << shown;
        auto errors = capture.Errors();
        EXPECT_EQ(!errors.empty(), c.errorLogged) << shown;
        if (!errors.empty()) {
            // The error must name the variable it was given, so that whoever set it can find it.
            EXPECT_NE(errors[0].find("TEST_VAR"), std::string::npos) << errors[0];
        }
    }
}

TEST(AnalyticsSettings, EnvironmentVariableForcesTheFailure) {
    testing::LogCapture quiet;
    ::setenv(AnalyticsSettings::kForceFailureVariable, "UnavailableMissing", 1);
    // The settings are taken from the environment during construction, so the variable can be
    // removed again before the check starts, and does not leak into later tests.
    AnalyticsService service;
    ::unsetenv(AnalyticsSettings::kForceFailureVariable);
    std::optional<DependencyStatus> delivered;
    service.CheckAndFixDependenciesAsync([&](DependencyStatus status) { delivered = status; });
    service.WaitForChecks();
    service.Update();
    EXPECT_EQ(delivered, DependencyStatus::UnavailableMissing);
}

TEST(DependencyStatus, NamesRoundTrip) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
          DependencyStatus::UnavailableDisabled, DependencyStatus::UnavailablePermission,
          DependencyStatus::UnavailableOther}) {
        EXPECT_EQ(DependencyStatusFromName(DependencyStatusName(status)), status);
    }
    // The lookup is case-sensitive, and a name it does not know gives no status.
    EXPECT_EQ(DependencyStatusFromName("available"), std::nullopt);
}

}  // namespace
}  // namespace engine
