#pragma once
// The driver's `state` command: {"hash":"<16 hex digits>"} of the play state (StateHash.h).

#include <span>

#include "engine/drive/Driver.h"

namespace engine {

std::span<const NamedDriverCommand> StateCommands();

}  // namespace engine
