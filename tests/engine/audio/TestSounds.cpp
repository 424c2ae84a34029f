/*
 * Builds sounds in memory for the audio tests: a ready clip, the bytes of a WAV file and the bytes
 * of an Ogg Vorbis file. The WAV bytes are put together field by field from small little-endian
 * writers, while the Ogg bytes come from running the real encoder over a generated tone.
 * ScratchFolder::Write puts such bytes on disk for tests that need a path. The builders share no
 * state, so they can be called in any order.
 */
#include "TestSounds.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace engine::test {
namespace {

// Low byte first, as RIFF wants: 0x1234 is stored as 34 12, whatever the byte order of the
// machine.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// Copies exactly four characters and no terminator, so the tag must have at least four.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

ClipHandle ToneClip(std::size_t frames, int sampleRate, std::string name) {
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // A peak of 4000 is about an eighth of the 16-bit range. At 22050 Hz one wave takes about
        // 50 frames.
        samples[i] = static_cast<std::int16_t>(4000.0 * std::sin(2.0 * M_PI * 440.0 * i / sampleRate));
    }
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, 1, std::move(samples));
}

std::vector<std::uint8_t> WavBytes(const WavFormat& format, std::size_t frames, double value) {
    std::uint32_t bytesPerSample = format.bitsPerSample / 8;
    std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * format.channels * bytesPerSample);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36. For 100 stereo 16-bit frames the data is 400 bytes, this field
    // 436 and the whole file 444.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, format.formatTag);
    Put16(out, format.channels);
    Put32(out, format.sampleRate);
    // Bytes per second, followed by bytes per frame. 22050 Hz stereo at 16 bits gives 88200 and 4.
    Put32(out, format.sampleRate * format.channels * bytesPerSample);
    Put16(out, static_cast<std::uint16_t>(format.channels * bytesPerSample));
    Put16(out, format.bitsPerSample);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::size_t i = 0; i < frames * format.channels; ++i) {
        // Float samples are written as 32 bits each, so dataBytes agrees with them only when
        // bitsPerSample is 32.
        if (format.formatTag == 3) {
            float sample = static_cast<float>(value);
            std::uint32_t bits;
            std::memcpy(&bits, &sample, sizeof bits);
            Put32(out, bits);
        } else if (format.bitsPerSample == 8) {
            // 8-bit WAV samples are unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes
            // 255.
            out.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * value)));
        } else {
            // Signed and symmetric: 1 becomes 32767 and -1 becomes -32767. The outer cast keeps
            // the two's complement bits for Put16.
            Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * value))));
        }
    }
    return out;
}

// Feeds the tone to the encoder in chunks, turns finished blocks into packets and packets into Ogg
// pages, and appends each page to the result until the page marked as last has gone out.
std::vector<std::uint8_t> OggVorbisBytes(int sampleRate, int channels, double seconds) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, sampleRate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed stream serial number, so it does not vary from run to run.
    ogg_stream_init(&stream, 7);

    std::vector<std::uint8_t> out;
    auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the three header packets out now, so that the audio begins on a fresh page,
    // as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        append(page);

    long frames = std::lround(seconds * sampleRate);
    long written = 0;
    bool ended = false;
    while (!ended) {
        // For 0.1 s at 22050 Hz there are 2205 frames, taken as 1024, 1024 and 157; the next round
        // has a count of 0.
        long count = std::min<long>(1024, frames - written);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) {
                float value =
                    0.3f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * (written + i) / sampleRate));
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = value;
            }
            written += count;
        }
        // Writing 0 frames tells the encoder that the input is over. Without it no packet would be
        // marked as the last and the outer loop would not end.
        vorbis_analysis_wrote(&dsp, count > 0 ? static_cast<int>(count) : 0);
        // One chunk may complete no block or several, so everything that is ready is drained
        // before more input is given.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    // The block is cleared before the encoder state it belongs to, and the info that state points
    // to comes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Replaces a file of the same name. The stream closes on return, so the bytes have left its buffer
// before the caller opens the path.
std::filesystem::path ScratchFolder::Write(const std::string& name,
                                           const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::path file = dir_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace engine::test
