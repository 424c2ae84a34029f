#pragma once
// The game's driver commands: each subsystem hands the driver its own table.

#include <memory>

namespace engine {
class Driver;
class FixedClock;
class Runtime;
}  // namespace engine

namespace game {

// The automation driver over a run of the game, as `--drive` has it: the engine's commands and
// every subsystem's. The runtime and the clock outlive it.
std::unique_ptr<engine::Driver> MakeGameDriver(engine::Runtime& runtime, engine::FixedClock& clock);

}  // namespace game
