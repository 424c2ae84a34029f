#pragma once
// Turns the bytes of a sound file into 16-bit samples. The engine decodes clips itself rather
// than leaving it to the mixer, so a silent device knows exactly as much about a clip (above
// all its length) as a real one does.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved frames
};

struct DecodeResult {
    std::optional<DecodedSound> sound;
    std::string error;  // why there is no sound; empty on success
};

// WAV (any encoding SDL reads) or Ogg Vorbis, told apart by the first bytes, not by the name.
DecodeResult DecodeSound(std::span<const std::uint8_t> bytes);

// Reads the whole file first; a missing, unreadable or oversized file is an error like a bad one.
DecodeResult DecodeSoundFile(const std::filesystem::path& path);

}  // namespace engine
