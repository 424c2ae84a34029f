#pragma once
// The executable's side of recorded plays: --record FILE, --replay FILE, and the clip of the
// last minute of play that F9 saves on screen for a bug report.

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/drive/ReplayFile.h"
#include "engine/drive/ReplayRecorder.h"
#include "engine/runtime/Runtime.h"

namespace app {

// The file read and checked, or nullopt after a one-line error on standard error.
std::optional<engine::Replay> LoadReplayFile(const std::filesystem::path& file);

// Plays the replay on a booted runtime made from it, prints the outcome on standard output and
// returns the exit code (0 the same state, 1 diverged). `realTime` paces it for a window;
// `stop` becoming non-zero (a signal) ends it early.
int RunReplay(engine::Runtime& runtime, const engine::Replay& replay, bool realTime,
              const volatile std::sig_atomic_t& stop);

// A recorder writing a whole play to a file.
class FileRecording {
  public:
    // nullptr after a one-line error on standard error when the file cannot be written.
    static std::unique_ptr<FileRecording> Start(engine::Runtime& runtime, std::uint64_t seed,
                                                const std::filesystem::path& file);
    FileRecording(engine::Runtime& runtime, std::uint64_t seed, const std::filesystem::path& file)
        : lines_(file), recorder_(runtime, seed, lines_) {}

  private:
    engine::ReplayFileLines lines_;
    engine::ReplayRecorder recorder_;
};

// The last minute of play kept in memory; SaveClip writes it beside the store's file.
class ClipRecording {
  public:
    static constexpr double kClipSeconds = 60;

    ClipRecording(engine::Runtime& runtime, std::uint64_t seed, std::filesystem::path folder)
        : ring_(kClipSeconds), recorder_(runtime, seed, ring_), folder_(std::move(folder)) {}
    // Writes the last minute into the folder: the file, or nothing (and an error line) when
    // it cannot be written.
    std::optional<std::filesystem::path> SaveClip();

  private:
    engine::ReplayRing ring_;
    engine::ReplayRecorder recorder_;
    std::filesystem::path folder_;
};

}  // namespace app
