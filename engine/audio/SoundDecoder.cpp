/*
 * Turns WAV or Ogg Vorbis bytes into interleaved 16-bit samples in the machine's byte order,
 * keeping the source's sample rate and channel count. DecodeSoundFile reads a file under a size
 * cap and hands the bytes to DecodeSound, which picks a decoder from the leading tags. The WAV
 * path has SDL parse the whole buffer and convert it in one go, while the Ogg path pulls blocks
 * through callbacks over a MemoryReader. Unusable input comes back as a DecodeResult with no sound
 * and a message.
 */
#include "engine/audio/SoundDecoder.h"

#include <SDL.h>
#include <fmt/format.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/ContentFile.h"

namespace engine {
namespace {

// Far beyond any clip the game ships; a larger file is taken for a mistake rather than read.
constexpr std::uintmax_t kMaxClipFileBytes = 64u * 1024u * 1024u;

DecodeResult Failure(std::string error) {
    return DecodeResult{std::nullopt, std::move(error)};
}

// The size test comes first, so input too short for the tag is simply no match: "WAVE" at offset 8
// needs at least 12 bytes.
bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, const char* tag) {
    std::size_t length = std::strlen(tag);
    return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, tag, length) == 0;
}

DecodeResult DecodeWav(std::span<const std::uint8_t> bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return Failure(fmt::format("cannot read the bytes ({})", SDL_GetError()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the stream, on failure too, so no path here closes it. The
    // buffer is SDL's and must go back through SDL_FreeWAV.
    if (SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length) == nullptr) {
        return Failure(fmt::format("not a readable WAV file ({})", SDL_GetError()));
    }

    SDL_AudioCVT convert{};
    // Rate and channel count are the same on both sides, so only the sample format changes. The
    // result is 0 when the data is already in that format, 1 when a conversion must run and
    // negative when SDL cannot do it.
    int built = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                  spec.channels, spec.freq);
    if (built < 0) {
        SDL_FreeWAV(buffer);
        return Failure(fmt::format("unsupported WAV sample format ({})", SDL_GetError()));
    }
    // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
    // samples grow to 2000.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(convert.len_mult, 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    std::size_t convertedBytes = length;
    if (built == 1) {
        convert.buf = work.data();
        convert.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&convert) < 0) {
            return Failure(fmt::format("cannot convert the WAV samples ({})", SDL_GetError()));
        }
        // The result can also shrink: 4000 bytes of 32-bit floats end as 2000 bytes, or 1000
        // samples.
        convertedBytes = static_cast<std::size_t>(convert.len_cvt);
    }

    DecodedSound sound;
    sound.sampleRate = spec.freq;
    sound.channels = spec.channels;
    // The division drops an odd last byte, and the copy below is sized from the samples so it
    // cannot overrun them.
    sound.samples.resize(convertedBytes / sizeof(std::int16_t));
    std::memcpy(sound.samples.data(), work.data(), sound.samples.size() * sizeof(std::int16_t));
    return DecodeResult{std::move(sound), {}};
}

// libvorbisfile reads through these callbacks from the bytes already in memory.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

// Follows fread: only whole items are copied and counted. With 10 bytes left and a size of 4 it
// copies 8 bytes and returns 2; at the end it returns 0.
std::size_t ReadMemory(void* destination, std::size_t size, std::size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    std::size_t available = (reader->bytes.size() - reader->position) / size;
    std::size_t items = std::min(count, available);
    std::memcpy(destination, reader->bytes.data() + reader->position, items * size);
    reader->position += items * size;
    return items;
}

// Follows fseek: a target outside the data returns -1 and leaves the position alone. The exact end
// is allowed, and position never passes it, which keeps the subtraction in ReadMemory from
// wrapping.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<MemoryReader*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader->position)
                                            : static_cast<ogg_int64_t>(reader->bytes.size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(reader->bytes.size())) return -1;
    reader->position = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

DecodeResult DecodeOggVorbis(std::span<const std::uint8_t> bytes) {
    MemoryReader reader{bytes};
    // There is no close callback because the reader is a local and the bytes belong to the caller.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (int opened = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks); opened < 0) {
        return Failure(fmt::format("not a readable Ogg Vorbis file (code {})", opened));
    }
    const vorbis_info* info = ov_info(&file, -1);
    DecodedSound sound;
    sound.sampleRate = static_cast<int>(info->rate);
    sound.channels = info->channels;

    constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    std::vector<char> block(16384);
    std::string error;
    for (;;) {
        int section = 0;
        // Asks for signed 2-byte samples in native order. The return value counts bytes over all
        // channels and may be less than the block: 4096 bytes are 2048 samples, or 1024 stereo
        // frames.
        long got = ov_read(&file, block.data(), static_cast<int>(block.size()), kBigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the data: the stream goes on after it
        if (got < 0) {
            error = fmt::format("damaged Ogg Vorbis data (code {})", got);
            break;
        }
        // A DecodedSound has one rate and one channel count, so a later stream in the chain must
        // match the first.
        const vorbis_info* current = ov_info(&file, section);
        if (current->channels != sound.channels || current->rate != sound.sampleRate) {
            error = "chained Ogg streams with different formats";
            break;
        }
        std::size_t old = sound.samples.size();
        sound.samples.resize(old + static_cast<std::size_t>(got) / sizeof(std::int16_t));
        std::memcpy(sound.samples.data() + old, block.data(), static_cast<std::size_t>(got));
    }
    // Both the normal end and the error exits of the loop arrive here, so the decoder state is
    // released before either result is returned.
    ov_clear(&file);
    if (!error.empty()) return Failure(std::move(error));
    return DecodeResult{std::move(sound), {}};
}

}  // namespace

DecodeResult DecodeSound(std::span<const std::uint8_t> bytes) {
    // RIFF is a container for other formats too, so the form type after the 4-byte size is checked
    // as well.
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return DecodeWav(bytes);
    if (StartsWith(bytes, 0, "OggS")) return DecodeOggVorbis(bytes);
    if (bytes.empty()) return Failure("the file is empty");
    return Failure("not a WAV or Ogg Vorbis file");
}

DecodeResult DecodeSoundFile(const std::filesystem::path& path) {
    std::string why;
    const std::optional<std::string> bytes = ReadRegularFile(path, why, kMaxClipFileBytes);
    if (!bytes) return Failure(std::move(why));
    // An exception while decoding, such as a failed allocation, becomes an ordinary failure, so
    // one bad file is reported like any other.
    try {
        return DecodeSound({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    } catch (const std::exception& e) {
        return Failure(fmt::format("cannot be decoded ({})", e.what()));
    }
}

}  // namespace engine
