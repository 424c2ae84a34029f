/*
 * Calls the given function and passes its exit code through, or turns an exception that escapes it
 * into a logged line and a fixed exit code.
 */
#include "app/LastResort.h"

#include <exception>

#include "engine/core/Log.h"

namespace app {

int RunGuarded(const std::function<int()>& run) {
    try {
        return run();
    } catch (const std::exception& error) {
        engine::log::Error("The game stopped on an error it could not recover from: {}", error.what());
    } catch (...) {
        engine::log::Error(
            "The game stopped on an error it could not recover from (not a standard exception)");
    }
    return kUnrecoverableErrorExitCode;
}

}  // namespace app
