#pragma once
// The game booted as a player starts it, up to its first frame of the main menu, shared by the
// menu's benchmarks.

#include <memory>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"

namespace menu_bench {

constexpr float kFrameTime = 1.0f / 60.0f;

inline std::unique_ptr<engine::Runtime> BootToMenu() {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = CLASPRIG_CONTENT_DIR;
    options.seed = 3;
    options.registerTypes = game::RegisterGameTypes;
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->Boot();
    for (int frame = 0; frame < 300 && runtime->GetWorld().ActiveScene()->Name() != "Home"; ++frame)
        runtime->Step(kFrameTime);
    runtime->Step(kFrameTime);
    return runtime;
}

}  // namespace menu_bench
