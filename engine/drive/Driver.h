#pragma once
// The automation driver: one command per line in, exactly one line of compact JSON out.
// Frames advance only through `frames`, so a run is deterministic. Commands and answers are
// listed in the README; a command that fails answers {"ok":false,"error":"..."} and the
// driver goes on. Every command, the engine's own, the services' and the game's, is a named
// function in a table handed to AddCommands, and every answer is written by one function.

#include <csignal>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/drive/DriverArgs.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class Driver;

// Returns the answer's members besides "ok"; throws DriverError for a failure. Mostly a plain
// function; a command that needs something only its registrar has (the window) binds it.
using DriverCommand = std::function<Json(Driver& driver, const DriverArgs& args)>;

struct NamedDriverCommand {
    std::string_view name;
    DriverCommand run;
};

class Driver {
  public:
    Driver(Runtime& runtime, FixedClock& clock);

    void AddCommands(std::span<const NamedDriverCommand> commands);
    // Handles one line; sets `quit` for quit. The answer is valid JSON whatever the line holds.
    std::string Handle(std::string_view line, bool& quit);
    // Reads lines until end of input or quit.
    void Run(std::istream& in, std::ostream& out);

    // The run the commands drive; commands registered from outside reach its world through it.
    Runtime& Driven() const { return runtime_; }
    // Ends the driver once the current command has answered (the `quit` command).
    void RequestQuit() { quitRequested_ = true; }
    // A flag that, once non-zero (a signal), ends the driver: a running `frames` stops early and
    // no further line is read.
    void StopWhen(const volatile std::sig_atomic_t& stop) { stop_ = &stop; }
    bool StopRequested() const { return stop_ && *stop_; }
    FixedClock& Clock() const { return clock_; }

    // Resolves "PATH COMPONENT ..." where the path may hold spaces: the shortest run of words
    // that names an object whose next word is one of its components. Throws DriverError.
    struct Target {
        SceneObject* object;
        Component* component;
        std::size_t nextWord;
    };
    Target ResolveTarget(const DriverArgs& args) const;
    SceneObject& ResolveObject(const std::string& path) const;

  private:
    Component* FindComponent(SceneObject& object, std::string_view typeName) const;

    Runtime& runtime_;
    FixedClock& clock_;
    std::map<std::string, DriverCommand, std::less<>> commands_;
    bool quitRequested_ = false;
    const volatile std::sig_atomic_t* stop_ = nullptr;
};

}  // namespace engine
