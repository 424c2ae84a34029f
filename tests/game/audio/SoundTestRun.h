#pragma once
// A headless run over a small content folder made for the sound tests: the shipped game's data
// manager and sound manager (read from the game's own first scene, so the tests see the real
// wiring and clips), alone in the first scene, and a later scene that brings a copy of the sound
// manager, as the first scene does when the game boots again.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/runtime/Runtime.h"
#include "game/audio/SoundManager.h"

namespace sound_test {

constexpr float kFrameTime = 1.0f / 50.0f;

// The content folder, made once per test binary in the temporary directory.
const std::filesystem::path& Content();

class SoundRun {
  public:
    // Stored texts go into the store before the first scene loads; an empty prefs file keeps
    // the store in memory.
    explicit SoundRun(const std::filesystem::path& prefsFile = {},
                      const std::vector<std::pair<std::string, std::string>>& stored = {});

    engine::Runtime& Runtime() { return *runtime_; }
    engine::World& World() { return runtime_->GetWorld(); }
    engine::AudioDevice& Audio() { return runtime_->Audio(); }
    SoundManager& Manager();
    void Frames(int count) { runtime_->StepFrames(count, kFrameTime); }
    // Runs frames until `seconds` of unscaled time have passed since boot.
    void RunUntilRealTime(double seconds);
    double RealTime() { return World().GetTime().unscaledTime; }
    void SetTimeScale(float scale) { World().GetTime().timeScale = scale; }

  private:
    std::unique_ptr<engine::Runtime> runtime_;
};

// The name of the clip a channel holds, or "" when none.
std::string ClipOn(const engine::AudioChannel& channel);
// The names the effect and music keys select in the shipped lists.
std::string EffectName(AudioKey key);

}  // namespace sound_test
