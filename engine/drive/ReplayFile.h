#pragma once
// A recorded play as a file of short lines, one fact a line, read top to bottom:
//
//   clasprig-replay 1              the format
//   version 0.1                    the build that recorded it
//   seed 42                        the seed of the game's random numbers
//   store ["KEY","int",3]          one entry of the store the play started from (JSON)
//   dt 0.016666668                 the frame time from here on
//   p down 0 960 540               a pointer event (down|move|up FINGER X Y) for the next frame
//   k F1                           a key that goes down in the next frame
//   j 0.5 1 PATH                   the joystick at PATH held at that value
//   l 12 -3 PATH                   a drag of that many pointer units handed to PATH
//   load single|additive NAME      a scene load asked for between frames
//   f 37                           that many frames run
//   c 60 HASH                      the play state's hash after frame 60 (every second of play)
//   o DIGEST NAME                  a part of the state that changed since the previous check
//   x NAME                         a part of the state that is gone since the previous check
//   clip 1200                      (a clip only) the lines start at that frame of the play
//   end 600 HASH                   the number of frames and the final hash
//
// Input lines belong to the frame that follows them, as input queued between frames does.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/drive/StateHash.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

inline constexpr std::string_view kReplayFormat = "clasprig-replay 1";

// What a recorded play may hold, so a damaged or hostile file is refused at the line that goes
// past a limit instead of taking the memory: six hours at 60 frames a second, two million
// inputs, checks and store entries together, and lines of a megabyte (a store line holds a
// whole record).
inline constexpr long long kMaxReplayFrames = 6LL * 60 * 60 * 60;
inline constexpr std::size_t kMaxReplayEntries = 2'000'000;
inline constexpr std::size_t kMaxReplayLineBytes = 1u << 20;

// The build's version; a play recorded by another build is not replayed.
std::string_view BuildVersion();

struct ReplayInput {
    enum class Kind { Pointer, Key, Stick, Drag, Load };
    Kind kind = Kind::Key;
    PointerEvent pointer{};
    Vec2 value;             // the stick's value or the drag's delta
    std::string text;       // the key's name, the path of the stick or drag target, the scene
    bool additive = false;  // a scene loaded beside the others
};

struct ReplayFrame {
    float deltaTime = 0;
    std::vector<ReplayInput> inputs;  // queued before the frame runs
};

struct ReplayCheck {
    long long frame = 0;  // frames run when the state was taken
    std::uint64_t hash = 0;
    std::vector<StatePart> changed;
    std::vector<std::string> gone;
};

struct Replay {
    std::string version;
    std::uint64_t seed = 0;
    std::vector<std::pair<std::string, PrefEntry>> store;
    std::optional<long long> clipStart;
    std::vector<ReplayFrame> frames;
    std::vector<ReplayCheck> checks;
    std::uint64_t finalHash = 0;
};

// Reads a file line by line, checking each limit before anything is stored; on a malformed,
// truncated or oversized one, nullopt and `error` says "line N: what is wrong" (quoting at most
// the start of a bad word).
std::optional<Replay> ParseReplay(std::istream& in, std::string& error);

// The lines of each kind, as the recorder writes them.
namespace replay_line {
std::string Store(const std::string& key, const PrefEntry& entry);
std::string DeltaTime(float dt);
std::string Pointer(const PointerEvent& event);
std::string Key(std::string_view key);
std::string Stick(std::string_view path, Vec2 value);
std::string Drag(std::string_view path, Vec2 delta);
std::string Load(std::string_view scene, bool additive);
std::string Frames(long long count);
std::string Check(long long frame, std::uint64_t hash);
std::string Changed(const StatePart& part);
std::string Gone(std::string_view name);
std::string Clip(long long firstFrame);
std::string End(long long frames, std::uint64_t hash);
}  // namespace replay_line

}  // namespace engine
