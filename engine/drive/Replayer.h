#pragma once
// Plays a recorded play back on a runtime made from it: the same seed, the same starting
// store, then every frame's input queued through the same engine calls the devices and the
// driver use, and the frame run with its recorded time step. At each recorded check the play
// state is compared; the first difference ends the replay with the frame and the objects that
// differ.

#include <functional>
#include <optional>
#include <string>

#include "engine/drive/ReplayFile.h"
#include "engine/runtime/Runtime.h"

namespace engine {

struct ReplayOutcome {
    bool same = false;
    long long frames = 0;  // frames run
    std::string report;    // one line for the player or tester
};

class Replayer {
  public:
    // Why this build cannot replay the file (another build's, or a clip), or nullopt.
    static std::optional<std::string> Refusal(const Replay& replay);
    // Fills an empty store with the store the play started from.
    static void RestoreStore(const Replay& replay, PrefStore& store);

    Replayer(Runtime& runtime, const Replay& replay) : runtime_(runtime), replay_(replay) {}

    // Runs every frame (after Boot); `afterFrame` runs after each (on screen: waits out the
    // frame's time) and ends the replay early by answering false (the window was closed).
    ReplayOutcome Run(const std::function<bool()>& afterFrame = {});

  private:
    // False, with the reason, when the recorded input has nowhere to go.
    bool Queue(const ReplayInput& input, std::string& whyNot);
    std::optional<std::string> Differences(const ReplayCheck& check, const PlayState& state);

    Runtime& runtime_;
    const Replay& replay_;
    std::map<std::string, std::uint64_t> expected_;
};

}  // namespace engine
