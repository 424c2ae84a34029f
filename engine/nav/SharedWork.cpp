/*
 * Hands out job numbers from one shared atomic counter to the helpers and the calling thread, so a
 * slow job holds up only the thread running it. The first failure is kept under a mutex and a flag
 * stops further hand-outs; jobs already running finish.
 */
#include "engine/nav/SharedWork.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::nav_detail {

std::optional<std::string> RunShared(int count, int threads, const std::function<void(int)>& job) {
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::mutex failureMutex;
    std::optional<std::string> failure;
    auto noteFailure = [&](std::string what) {
        std::lock_guard lock(failureMutex);
        if (!failure) failure = std::move(what);
        failed = true;
    };
    auto work = [&]() noexcept {
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                job(i);
            } catch (const std::exception& error) {
                noteFailure(error.what());
            } catch (...) {
                noteFailure("an unknown exception");
            }
        }
    };

    std::vector<std::thread> helpers;
    try {
        helpers.reserve(static_cast<std::size_t>(std::max(threads - 1, 0)));
        // Starts at 1 because the caller is the remaining worker: threads = 4 starts three
        // helpers, 1 or less starts none.
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back(work);
    } catch (const std::exception&) {
        // No more threads (or room to keep them) to be had: the ones running share the rest.
    }
    work();
    // Helpers use this function's locals by reference, so they must end before it returns.
    for (std::thread& helper : helpers)
        helper.join();
    return failure;
}

}  // namespace engine::nav_detail
