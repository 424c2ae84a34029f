#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 0),
      channels_(channels > 0 ? channels : 0),
      samples_(std::move(samples)) {
    // A partial last frame cannot be played; it is dropped so every frame is whole.
    if (channels_ > 0) samples_.resize(samples_.size() - samples_.size() % channels_);
    if (sampleRate_ == 0 || channels_ == 0) samples_.clear();
    length_ = sampleRate_ > 0 ? static_cast<float>(static_cast<double>(FrameCount()) / sampleRate_) : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name) {
    return std::make_shared<const AudioClip>(std::move(name), 0, 0, std::vector<std::int16_t>{});
}

}  // namespace engine
