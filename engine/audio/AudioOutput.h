#pragma once
// Where the device's channels are heard. The device keeps every channel's clock itself; an
// output only starts and stops sound when told, so a silent output and the mixer behave the
// same to everything above them.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Gets a freshly loaded clip ready so its first play costs no more than any other.
    virtual void Prepare(const ClipHandle& clip) = 0;
    // A new slot exists; slots count up from 0 and are reused, never removed.
    virtual void SlotCountChanged(std::uint32_t slotCount) = 0;
    // Start `clip` from its beginning on `slot`, once or repeating.
    virtual void Start(std::uint32_t slot, const ClipHandle& clip, bool loop, float volume) = 0;
    virtual void Stop(std::uint32_t slot) = 0;
    virtual void SetVolume(std::uint32_t slot, float volume) = 0;
    // A looping channel's clock passed the end of its clip; the output makes sure it still sounds
    // (needed when looping was switched on while the clip was playing once).
    virtual void LoopWrapped(std::uint32_t slot, const ClipHandle& clip, float volume) = 0;
    virtual bool IsSilent() const = 0;
    // Holds every sound where it is (the game went to the background) or lets it go on.
    virtual void SetPaused(bool paused) = 0;
};

// Nothing is heard; used headless, in CI and when no sound device opens.
class SilentOutput final : public AudioOutput {
  public:
    void Prepare(const ClipHandle&) override {}
    void SlotCountChanged(std::uint32_t) override {}
    void Start(std::uint32_t, const ClipHandle&, bool, float) override {}
    void Stop(std::uint32_t) override {}
    void SetVolume(std::uint32_t, float) override {}
    void LoopWrapped(std::uint32_t, const ClipHandle&, float) override {}
    bool IsSilent() const override { return true; }
    void SetPaused(bool) override {}
};

// The SDL mixer on the sound device; null (with `reason` filled in) when it cannot be opened.
std::unique_ptr<AudioOutput> OpenMixerOutput(std::string& reason);

}  // namespace engine
