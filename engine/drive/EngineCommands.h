#pragma once
// The driver's engine commands: frames and the clock, scenes, objects and their fields and
// operations, pointer and key input, preferences and the log. The README lists them.

#include <span>

#include "engine/drive/Driver.h"

namespace engine {

std::span<const NamedDriverCommand> EngineCommands();

}  // namespace engine
