#pragma once
// Small sounds and files made on the spot, so each test shows its case in a few bytes.

#include "engine/audio/AudioClip.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// A quiet 440 Hz tone of exactly `frames` frames (mono, 22050 Hz unless said otherwise).
ClipHandle ToneClip(std::size_t frames, int sampleRate = 22050, std::string name = "tone");

struct WavFormat {
    std::uint16_t formatTag;  // 1 integer PCM, 3 float
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint16_t bitsPerSample;
};

// A RIFF/WAVE file holding `frames` frames whose every sample is `value` (-1 to 1).
std::vector<std::uint8_t> WavBytes(const WavFormat& format, std::size_t frames, double value);

// An Ogg Vorbis file of a tone, `seconds` long, encoded with libvorbisenc.
std::vector<std::uint8_t> OggVorbisBytes(int sampleRate, int channels, double seconds);

// A folder of its own for the sound files a test writes.
class ScratchFolder {
  public:
    const std::filesystem::path& Path() const { return dir_.Path(); }
    std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

  private:
    test_support::TempDir dir_{"audio"};
};

}  // namespace engine::test
