// A recorded play's file read as --replay reads it. What reads must keep within the stated
// limits and hold as many frames as its end line says.
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/drive/ReplayFile.h"

namespace fuzz {

int ReplayFile(const std::uint8_t* data, std::size_t size) {
    std::istringstream in{std::string(AsText(data, size))};
    std::string error;
    if (auto replay = engine::ParseReplay(in, error)) {
        if (replay->frames.size() > static_cast<std::size_t>(engine::kMaxReplayFrames)) std::abort();
        std::size_t entries = replay->store.size() + replay->checks.size();
        for (const engine::ReplayFrame& frame : replay->frames)
            entries += frame.inputs.size();
        for (const engine::ReplayCheck& check : replay->checks)
            entries += check.changed.size() + check.gone.size();
        if (entries > engine::kMaxReplayEntries) std::abort();
    } else if (error.rfind("line ", 0) != 0) {
        std::abort();  // every refusal names its line
    }
    return 0;
}

}  // namespace fuzz
