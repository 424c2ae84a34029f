/*
 * Drives a runtime through a parsed replay and compares its state with the recorded one. Refusal
 * and RestoreStore serve the time before the run; Run then queues each frame's input, steps the
 * runtime and, where a check was recorded, captures the state and passes it to Differences. That
 * method builds the expected parts up from one check to the next, so the checks must be taken in
 * order and none left out. Every way out of Run fills the report, and only a matching final hash
 * sets `same`.
 */
#include "engine/drive/Replayer.h"

#include <cstdio>

#include "engine/ui/Joystick.h"

namespace engine {
namespace {

constexpr std::size_t kNamesShown = 8;

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

}  // namespace

std::optional<std::string> Replayer::Refusal(const Replay& replay) {
    if (replay.version != BuildVersion()) {
        return "the play was recorded by build " + replay.version + " and this is build " +
               std::string(BuildVersion()) + "; replay it with the build that recorded it";
    }
    if (replay.clipStart) {
        return "this is a clip of the last minute of a play (from frame " +
               std::to_string(*replay.clipStart) +
               "); it shows the input and the state checks of a bug report, but only a whole recorded "
               "play (--record) replays";
    }
    return std::nullopt;
}

void Replayer::RestoreStore(const Replay& replay, PrefStore& store) {
    // Sets keys but removes none: a key already in the store that the recording lacks would stay
    // and count in the state hash.
    for (const auto& [key, entry] : replay.store) {
        if (entry.kind == PrefKind::Int) {
            store.SetInt(key, entry.integer);
        } else {
            store.SetString(key, entry.text);
        }
    }
}

bool Replayer::Queue(const ReplayInput& input, std::string& whyNot) {
    World& world = runtime_.GetWorld();
    switch (input.kind) {
        case ReplayInput::Kind::Pointer:
            world.GetInput().QueuePointer(input.pointer);
            return true;
        case ReplayInput::Kind::Key:
            world.GetInput().QueueKeyDown(input.text);
            return true;
        // Sticks and drags are looked up by path just before the frame runs, so an object the
        // replay has not created by then shows up as a divergence here.
        case ReplayInput::Kind::Stick: {
            SceneObject* object = world.FindByPath(input.text);
            auto* stick = object ? object->GetComponent<Joystick>() : nullptr;
            if (!stick) {
                whyNot = "the joystick " + input.text + " is not there";
                return false;
            }
            stick->SetHeld(input.value);
            return true;
        }
        case ReplayInput::Kind::Drag: {
            SceneObject* object = world.FindByPath(input.text);
            if (!object) {
                whyNot = "the drag target " + input.text + " is not there";
                return false;
            }
            return runtime_.UiEvents().QueueDrag(*object, input.value, whyNot);
        }
        case ReplayInput::Kind::Load:
            if (runtime_.Scenes().LoadScene(input.text,
                                            input.additive ? LoadMode::Additive : LoadMode::Single))
                return true;
            whyNot = "the scene " + input.text + " is not in the build list";
            return false;
    }
    return false;
}

// Brings the expected parts up to this check and names those the replayed state disagrees on.
std::optional<std::string> Replayer::Differences(const ReplayCheck& check, const PlayState& state) {
    // Done even when the hashes agree, because the next check lists only what changed since this
    // one.
    for (const StatePart& part : check.changed)
        expected_[part.name] = part.digest;
    for (const std::string& name : check.gone)
        expected_.erase(name);
    if (state.hash == check.hash) return std::nullopt;

    std::vector<std::string> differing;
    std::map<std::string, std::uint64_t> actual;
    for (const StatePart& part : state.parts)
        actual.emplace(part.name, part.digest);
    // Two passes are needed: this one finds parts that are missing or have another digest, the
    // next finds parts only the replay has.
    for (const auto& [name, digest] : expected_) {
        auto found = actual.find(name);
        if (found == actual.end()) {
            differing.push_back(name + " (missing)");
        } else if (found->second != digest) {
            differing.push_back(name);
        }
    }
    for (const auto& [name, digest] : actual) {
        if (!expected_.contains(name)) differing.push_back(name + " (not in the recording)");
    }
    std::string names;
    for (std::size_t i = 0; i < differing.size() && i < kNamesShown; ++i)
        names += (i ? ", " : "") + differing[i];
    // With 11 differing parts, the first 8 are named and "and 3 more" follows.
    if (differing.size() > kNamesShown)
        names += " and " + std::to_string(differing.size() - kNamesShown) + " more";
    // The hash folds the digests in sequence, while both maps sort by name. Objects recorded as A,
    // B and replayed as B, A therefore differ in hash with no part to name.
    if (differing.empty()) names = "the order of the objects";
    return names;
}

ReplayOutcome Replayer::Run(const std::function<bool()>& afterFrame) {
    ReplayOutcome outcome;
    auto check = replay_.checks.begin();
    for (const ReplayFrame& frame : replay_.frames) {
        for (const ReplayInput& input : frame.inputs) {
            std::string whyNot;
            if (!Queue(input, whyNot)) {
                // The frame this input belongs to has not run yet, hence the + 1: after 36 frames
                // the report says 37.
                outcome.report =
                    "the replay diverges at frame " + std::to_string(outcome.frames + 1) + ": " + whyNot;
                return outcome;
            }
        }
        runtime_.Step(frame.deltaTime);
        ++outcome.frames;
        // An empty function tests as false, so without a callback the replay runs through.
        if (afterFrame && !afterFrame()) {
            outcome.report = "the replay was stopped at frame " + std::to_string(outcome.frames);
            return outcome;
        }
        // Checks are consumed in file order and must have rising frame numbers; one whose frame
        // had already passed would never match and would hold back those after it.
        if (check == replay_.checks.end() || check->frame != outcome.frames) continue;
        PlayState state = CapturePlayState(runtime_.GetWorld(), runtime_.Prefs());
        if (auto differing = Differences(*check, state)) {
            outcome.report = "the replay diverges at frame " + std::to_string(outcome.frames) + " (" +
                             SecondsText(runtime_.GetWorld().GetTime().unscaledTime) +
                             " of play): " + *differing + " differ";
            return outcome;
        }
        ++check;
    }
    // Covers the frames after the last check: with checks up to frame 600 and an end at 630, a
    // change in the last 30 is noticed only here. The end line carries no parts, so the report can
    // give just the two hashes.
    const std::uint64_t hash = CapturePlayState(runtime_.GetWorld(), runtime_.Prefs()).hash;
    if (hash != replay_.finalHash) {
        outcome.report = "the replay ends in another state than the recording (hash " + HashText(hash) +
                         ", recorded " + HashText(replay_.finalHash) + ")";
        return outcome;
    }
    outcome.same = true;
    outcome.report = "the replay matches the recording: " + std::to_string(outcome.frames) +
                     " frames, state " + HashText(hash);
    return outcome;
}

}  // namespace engine
