#include "app/StopSignal.h"

namespace app {
namespace {

// The one thing a signal handler may touch.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

}  // namespace

void StopOnSignals() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
}

const volatile std::sig_atomic_t& StopRequested() {
    return stopRequested;
}

}  // namespace app
