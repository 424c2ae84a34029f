#pragma once
// Spreads numbered jobs over helper threads and the calling thread. A job that throws (a bake
// running out of memory on a large level) is caught on the thread that ran it, so no exception
// ever leaves a thread or passes a helper that is still running.

#include <functional>
#include <optional>
#include <string>

namespace engine::nav_detail {

// Runs job(0) .. job(count - 1), each once, on the calling thread and up to threads - 1
// helpers (fewer when no more can be started). Once a job has thrown the remaining ones are
// skipped; the first failure's description is returned, nothing when every job ran.
std::optional<std::string> RunShared(int count, int threads, const std::function<void(int)>& job);

}  // namespace engine::nav_detail
