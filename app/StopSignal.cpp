#include "app/StopSignal.h"

namespace app {
namespace {

// The one thing a signal handler may touch: the number of the signal that asked to stop.
volatile std::sig_atomic_t stopSignal = 0;

void RequestStop(int signal) {
    stopSignal = signal;
}

void Handle(int signal) {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on; the loops see the flag at their next check. The handler
    // is used once: a second signal has the default effect.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void StopOnSignals() {
    Handle(SIGINT);
    Handle(SIGTERM);
}

const volatile std::sig_atomic_t& StopRequested() {
    return stopSignal;
}

int StoppedExitCode() {
    return stopSignal == 0 ? 0 : 128 + stopSignal;
}

}  // namespace app
