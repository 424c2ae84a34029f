#include "engine/nav/RecastLog.h"

#include "engine/core/Log.h"

#include <string_view>

namespace engine::nav_detail {

RecastLog::RecastLog() : rcContext(true) {
    // Stage timings are a profiling aid; the benchmarks measure the bake as a whole.
    enableTimer(false);
}

void RecastLog::doLog(const rcLogCategory category, const char* message, const int length) {
    std::string_view text(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    switch (category) {
        case RC_LOG_ERROR:
            log::Error("Navigation bake: {}", text);
            break;
        // Warnings are about buffers Recast grew on its own and faces it tidied away; whether
        // the bake worked is judged from its result.
        case RC_LOG_WARNING:
        case RC_LOG_PROGRESS:
            break;
    }
}

}  // namespace engine::nav_detail
