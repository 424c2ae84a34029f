#pragma once
// The driver's `state` command: {"hash":"<16 hex digits>"} of the play state (StateHash.h).

namespace engine {

class Driver;

void RegisterStateCommand(Driver& driver);

}  // namespace engine
