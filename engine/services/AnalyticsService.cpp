#include "engine/services/AnalyticsService.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace engine {
namespace {

// The service stamps sessions with a monotonic clock; a clock that can run backwards would
// give sessions negative lengths.
DependencyStatus CheckMonotonicClock() {
    if (!std::chrono::steady_clock::is_steady) return DependencyStatus::UnavailableMissing;
    auto first = std::chrono::steady_clock::now();
    auto second = std::chrono::steady_clock::now();
    return second >= first ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
}

// Session ids come from the device's random source; without one every install would look
// the same.
DependencyStatus CheckRandomSource() {
    try {
        std::random_device device;
        (void)device();
        return DependencyStatus::Available;
    } catch (const std::exception&) {
        return DependencyStatus::UnavailableMissing;
    }
}

}  // namespace

AnalyticsSettings AnalyticsSettings::FromEnvironment() {
    return FromForceFailureValue(std::getenv(kForceFailureVariable), kForceFailureVariable);
}

AnalyticsSettings AnalyticsSettings::FromForceFailureValue(const char* value, std::string_view source) {
    AnalyticsSettings settings;
    if (value == nullptr || *value == '\0' || std::string_view(value) == "0") return settings;
    std::optional<DependencyStatus> named = DependencyStatusFromName(value);
    if (named == DependencyStatus::Available) {
        log::Error("{}: 'Available' is not a failure; the check runs normally", source);
        return settings;
    }
    if (named) {
        settings.forcedStatus = named;
    } else {
        settings.forcedStatus = DependencyStatus::UnavailableOther;
        if (std::string_view(value) != "1" && std::string_view(value) != "true") {
            log::Error("{}: '{}' is not a status name; forcing UnavailableOther", source, value);
        }
    }
    return settings;
}

AnalyticsService::AnalyticsService(AnalyticsSettings settings) : settings_(settings) {}

AnalyticsService::~AnalyticsService() {
    WaitForChecks();
}

void AnalyticsService::PostFinished(MainLoopQueue& results, DependencyStatus status,
                                    std::shared_ptr<StatusCallback> callback) {
    results.Post([status, callback = std::move(callback)] {
        log::Info("analytics: dependency check finished: {}", DependencyStatusName(status));
        if (*callback) (*callback)(status);
    });
}

DependencyStatus AnalyticsService::RunChecks(const AnalyticsSettings& settings) {
    for (auto check : {CheckMonotonicClock, CheckRandomSource}) {
        DependencyStatus status = check();
        if (status != DependencyStatus::Available) return status;
    }
    // The forced failure comes after the real checks so a forced run still exercises them.
    return settings.forcedStatus.value_or(DependencyStatus::Available);
}

void AnalyticsService::CheckAndFixDependenciesAsync(StatusCallback onStatus) {
    auto callback = std::make_shared<StatusCallback>(std::move(onStatus));
    if constexpr (!kThreadsAvailable) {
        // The checks are quick: without threads they run here, and the answer still arrives
        // on a later frame, as from a worker.
        PostFinished(results_, RunChecks(settings_), std::move(callback));
        return;
    }
    JoinFinishedWorkers();
    // The worker hands its reference on to the posted task and keeps none, so the callback and
    // whatever it captured are only ever touched, and destroyed, on the main loop.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    MainLoopQueue* results = &results_;
    // The worker's place is made before its thread starts: a place that cannot be made
    // afterwards would destroy a running thread, which ends the process.
    try {
        Worker& worker = workers_.emplace_back(Worker{std::thread(), finished});
        try {
            worker.thread = std::thread([results, settings = settings_, finished, callback]() mutable {
                PostFinished(*results, RunChecks(settings), std::move(callback));
                finished->store(true, std::memory_order_release);
            });
        } catch (...) {
            workers_.pop_back();
            throw;
        }
    } catch (const std::exception& error) {
        // Without a thread the check cannot run off the main loop; report that as its outcome.
        log::Error("analytics: cannot start the dependency check thread: {}", error.what());
        results_.Post([callback] {
            if (*callback) (*callback)(DependencyStatus::UnavailableOther);
        });
    }
}

void AnalyticsService::Update() {
    results_.Drain();
    JoinFinishedWorkers();
}

void AnalyticsService::JoinFinishedWorkers() {
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.finished->load(std::memory_order_acquire)) return false;
        worker.thread.join();
        return true;
    });
}

void AnalyticsService::WaitForChecks() {
    for (Worker& worker : workers_)
        worker.thread.join();
    workers_.clear();
}

}  // namespace engine
