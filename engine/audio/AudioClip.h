#pragma once
// A sound as the engine holds it: decoded 16-bit samples at the file's own rate and channel
// count. Clips are shared and never change after loading, so any number of channels may play
// one clip and a clip outlives every channel that still names it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    // `samples` are interleaved frames of `channels` values each.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // What a clip that could not be read plays: nothing, for no time at all.
    static std::shared_ptr<const AudioClip> Silence(std::string name);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    std::size_t FrameCount() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
    // Seconds the clip lasts at its own rate; this is what channel clocks count against.
    float Length() const { return length_; }
    std::span<const std::int16_t> Samples() const { return samples_; }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
    float length_;
};

using ClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace engine
