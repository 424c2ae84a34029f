#pragma once
// SIGINT and SIGTERM ask the run to stop: every run mode checks the flag between frames (the
// driver also while it waits for a line) and ends the way closing the window does, so the game
// shuts down and saves as usual. A second signal ends the process at once, in case the
// shutdown itself hangs.

#include <csignal>

namespace app {

// Called first thing, before any thread starts.
void StopOnSignals();
// Non-zero once a stop signal has arrived.
const volatile std::sig_atomic_t& StopRequested();
// The exit code of a run a signal stopped: 128 and the signal's number, as a shell reports a
// process the signal killed; 0 when no signal came.
int StoppedExitCode();

}  // namespace app
