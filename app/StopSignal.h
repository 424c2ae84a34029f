#pragma once
// SIGINT and SIGTERM ask the run to stop: the loops check the flag between frames and end
// the way closing the window does, so the game shuts down and saves as usual.

#include <csignal>

namespace app {

void StopOnSignals();
// Non-zero once a stop signal has arrived.
const volatile std::sig_atomic_t& StopRequested();

}  // namespace app
