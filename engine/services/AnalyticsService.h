#pragma once
// The local analytics service. Its only job at start-up is to check that what it depends on is
// in order; the check runs on a worker thread and its status is handed back to the main loop.
// It sends nothing anywhere and writes no file: the game records no events.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/DependencyStatus.h"
#include "engine/services/MainLoopQueue.h"

namespace engine {

struct AnalyticsSettings {
    // The environment variable that forces the check to fail, for testing the failure path:
    // a status name (e.g. "UnavailableMissing") forces that status, any other non-empty value
    // but "0" forces UnavailableOther.
    static constexpr const char* kForceFailureVariable = "CLASPRIG_ANALYTICS_FORCE_FAILURE";

    std::optional<DependencyStatus> forcedStatus;

    static AnalyticsSettings FromEnvironment();
    // The same rule applied to a value; `source` names it in the error line for a bad value.
    static AnalyticsSettings FromForceFailureValue(const char* value, std::string_view source);
};

class AnalyticsService {
  public:
    using StatusCallback = std::function<void(DependencyStatus)>;

    explicit AnalyticsService(AnalyticsSettings settings = AnalyticsSettings::FromEnvironment());
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;
    ~AnalyticsService();  // waits for running checks; their statuses are dropped

    // Main loop only, like Update. Returns at once. The callback runs from a later Update on the main loop,
    // never on the worker. Each call runs its own check, so starting twice checks twice.
    void CheckAndFixDependenciesAsync(StatusCallback onStatus);

    // Delivers the statuses of finished checks; the engine calls it once per frame.
    void Update();

    // Blocks until every check started so far has finished (its status still waits for
    // Update). For shutdown and tests.
    void WaitForChecks();

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    static DependencyStatus RunChecks(const AnalyticsSettings& settings);
    // The check's answer, logged and handed to the callback on the main loop.
    static void PostFinished(MainLoopQueue& results, DependencyStatus status,
                             std::shared_ptr<StatusCallback> callback);
    void JoinFinishedWorkers();

    AnalyticsSettings settings_;
    MainLoopQueue results_;
    std::vector<Worker> workers_;  // touched by the main loop only
};

}  // namespace engine
