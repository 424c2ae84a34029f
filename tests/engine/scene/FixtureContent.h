#pragma once
// The small fixture content folder of the scene and driver tests, and a run over it.
#include <filesystem>

#include "TestTypes.h"
#include "engine/runtime/Runtime.h"

namespace engine::test {

inline const std::filesystem::path kContent = std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "content";

inline RuntimeOptions FixtureRunOptions() {
    RuntimeOptions o;
    o.contentDir = kContent;
    o.registerTypes = RegisterTestTypes;
    return o;
}

}  // namespace engine::test
