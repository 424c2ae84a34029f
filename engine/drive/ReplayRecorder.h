#pragma once
// Records a play as it happens: hears every input through the world's input listener and
// writes the lines of a replay file (ReplayFile.h), with the play state's check every second
// of play. The lines go to a ReplayLines: a file for --record, a ring of the last minute for
// the bug-report key on screen.

#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/InputListener.h"
#include "engine/drive/ReplayFile.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class ReplayLines {
  public:
    virtual ~ReplayLines() = default;
    // A line of the header (format, version, seed, store), kept whatever follows.
    virtual void Header(std::string line) = 0;
    // A line of the play; `frames` frames of it ran before the line (and, roughly, `playTime`
    // seconds).
    virtual void Body(std::string line, long long frames, double playTime) = 0;
};

// Straight to a file, flushed at each check so a crash keeps all but the last second.
class ReplayFileLines final : public ReplayLines {
  public:
    explicit ReplayFileLines(const std::filesystem::path& file) : out_(file) {}
    bool IsOpen() const { return out_.is_open(); }
    void Header(std::string line) override { out_ << line << '\n'; }
    void Body(std::string line, long long, double) override;

  private:
    std::ofstream out_;
};

// The header and the lines of the last `seconds` of play.
class ReplayRing final : public ReplayLines {
  public:
    explicit ReplayRing(double seconds) : seconds_(seconds) {}
    void Header(std::string line) override { header_.push_back(std::move(line)); }
    void Body(std::string line, long long frames, double playTime) override;
    // The kept lines as a clip file; false when it cannot be written.
    bool WriteClip(const std::filesystem::path& file, const std::string& endLine) const;

  private:
    struct Kept {
        std::string line;
        long long frames;
        double playTime;
    };
    double seconds_;
    std::vector<std::string> header_;
    std::deque<Kept> body_;
    std::string lastDeltaTime_;  // the frame time in effect where the kept lines start
};

class ReplayRecorder final : public InputListener {
  public:
    // Every second of play time the state is checked.
    static constexpr double kCheckInterval = 1.0;

    // Writes the header (the seed the runtime was made with, and the store as it is now) and
    // starts listening; call after Boot (the replay boots on its own).
    ReplayRecorder(Runtime& runtime, std::uint64_t seed, ReplayLines& lines);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The end line as it would be written now.
    std::string EndLine() const;
    // Writes the end line and stops listening; the destructor does it when not done before.
    void Finish();

    void OnFrameBegin(float unscaledDeltaTime) override;
    void OnFrameEnd() override;
    void OnPointer(const PointerEvent& event) override;
    void OnKeyDown(std::string_view key) override;
    void OnStickHeld(std::string_view stickPath, Vec2 value) override;
    void OnDrag(std::string_view targetPath, Vec2 delta) override;
    void OnSceneLoad(std::string_view scene, bool additive) override;

  private:
    void Write(std::string line);
    void Input(std::string line);
    void FlushFrames();
    void Check();
    void WriteChangedParts(const std::vector<StatePart>& parts);

    Runtime& runtime_;
    ReplayLines& lines_;
    bool listening_ = true;
    bool inFrame_ = false;  // input the game makes for itself inside a frame is not the player's
    float deltaTime_ = -1;
    long long frames_ = 0;
    long long unwrittenFrames_ = 0;
    double playTime_ = 0;
    double nextCheck_ = kCheckInterval;
    std::vector<StatePart> lastParts_;
};

}  // namespace engine
