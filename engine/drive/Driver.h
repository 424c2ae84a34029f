#pragma once
// The automation driver: one command per line in, exactly one line of compact JSON out.
// Frames advance only through `frames`, so a run is deterministic. Commands and answers are
// listed in the README; a command that fails answers {"ok":false,"error":"..."} and the
// driver goes on. Engine pieces and the game add their own commands with AddCommand.

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Codec.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// The words of a command line after the command name; quoted words ("a b") keep their spaces.
struct DriverArgs {
    std::vector<std::string> words;
    std::string rest;               // the raw text after the command name
    std::vector<std::size_t> ends;  // where each word ends in `rest`

    // The raw text after the first `count` words, without the space that follows them.
    std::string_view After(std::size_t count) const {
        if (count == 0) return rest;
        std::size_t at = count <= ends.size() ? ends[count - 1] : rest.size();
        std::string_view tail = std::string_view(rest).substr(std::min(at, rest.size()));
        if (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
        return tail;
    }
};

class DriverError : public std::runtime_error {
  public:
    explicit DriverError(const std::string& what) : std::runtime_error(what) {}
};

class Driver {
  public:
    // Returns the answer's members besides "ok"; throws DriverError for a failure.
    using Command = std::function<Json(const DriverArgs& args)>;

    Driver(Runtime& runtime, FixedClock& clock);

    // The run the commands drive; commands registered from outside reach its world through it.
    Runtime& Driven() const { return runtime_; }

    void AddCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }
    // Handles one line; sets `quit` for quit.
    std::string Handle(std::string_view line, bool& quit);
    // Reads lines until end of input or quit.
    void Run(std::istream& in, std::ostream& out);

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
    void AddBuiltIns();
    Component* FindComponent(SceneObject& object, std::string_view typeName) const;

    Runtime& runtime_;
    FixedClock& clock_;
    std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace engine
