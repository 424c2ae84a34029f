#pragma once
// The last resort of the executable: an exception that nothing in the game caught ends the run
// with a log line and a stated exit code instead of an abort. The run's objects have been torn
// down by then, so the store has written what it held.

#include <functional>

namespace app {

// The exit code of a run ended by an error the game could not recover from.
inline constexpr int kUnrecoverableErrorExitCode = 3;

// What `run` returns, or kUnrecoverableErrorExitCode after logging the exception it threw.
int RunGuarded(const std::function<int()>& run);

}  // namespace app
