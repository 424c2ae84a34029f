#pragma once

#include "engine/core/World.h"

// The game is running while a world exists; the toolkit singletons stay inert outside a run
// (asset tools and unit code that build components without a world in play).
inline bool IsGameRunning() {
    return engine::World::TryCurrent() != nullptr;
}
