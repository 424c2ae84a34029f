// Slow storage for the tests, loaded with LD_PRELOAD: every fsync and fdatasync takes
// CLASPRIG_FSYNC_DELAY_MS milliseconds longer, as on a phone's worn flash.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<unsigned long> g_calls{0};

void Delay() {
    g_calls.fetch_add(1, std::memory_order_relaxed);
    const char* text = std::getenv("CLASPRIG_FSYNC_DELAY_MS");
    int milliseconds = text ? std::atoi(text) : 0;
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int fsync(int fd) {
    static auto real = Next<int (*)(int)>("fsync");
    Delay();
    return real(fd);
}

int fdatasync(int fd) {
    static auto real = Next<int (*)(int)>("fdatasync");
    Delay();
    return real(fd);
}

// Lets a test check that the slow storage is really in place.
unsigned long clasprig_slow_fsync_calls() {
    return g_calls.load(std::memory_order_relaxed);
}
}
