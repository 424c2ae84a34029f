// Clip files: what decodes, and what a bad file turns into (an error line and silence).

#include "TestSounds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// Writes small sound files, good and damaged, into a scratch folder, loads them through an audio
// device and checks both the clip that comes back and the lines left in the log. The log is shared
// state: taking the lines also empties it, so each test, and each round of a loop, sees just what
// its own load wrote. A load that fails still gives a usable clip of zero length, with one error
// line, and the tests use that clip without a null check in most places. Later tests cover
// decoding, telling formats apart, sharing of live clips and lookup by bare name.
class ClipLoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The errors are provoked on purpose, so they are kept off the test output; the setting
        // outlives the fixture, which is why TearDown turns it back on.
        log::SetEchoToStderr(false);
        device_ = AudioDevice::Open(true);
        // Drops whatever opening the device logged, since the tests count lines exactly.
        log::TakeLines();
    }
    void TearDown() override { log::SetEchoToStderr(true); }

    test::ScratchFolder folder_;
    // Declared after the folder, so it is destroyed first, while the files it loaded from still
    // exist.
    std::unique_ptr<AudioDevice> device_;
};

std::vector<std::uint8_t> Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// Expects keep to be no more than the size; a larger value would pad the file with zeros instead
// of cutting it.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// Uses at(), so an offset past the end throws rather than writing outside the buffer.
std::vector<std::uint8_t> WithByte(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

struct BadFile {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// Each damaged file must give a non-null clip with no frames, still named after the file without
// its extension, and exactly one error that holds the full path.
TEST_F(ClipLoadingTest, BadFilesLogAnErrorAndGiveZeroLengthSilence) {
    const auto goodWav = test::WavBytes({1, 1, 22050, 16}, 2205, 0.5);
    const auto goodOgg = test::OggVorbisBytes(22050, 1, 0.5);
    // The offsets follow the usual WAV layout: 12 bytes cover just the RIFF and WAVE tags, the
    // format tag starts at byte 20 and the channel count at byte 22. Both are little-endian, so
    // writing 0 at byte 22 turns one channel into none.
    const BadFile cases[] = {
        {"Empty.wav", {}},
        {"Text.wav", Text("this is not a sound at all")},
        {"HeaderOnly.wav", Truncated(goodWav, 12)},
        {"UnknownEncoding.wav", WithByte(goodWav, 20, 0x77)},  // format tag
        {"NoChannels.wav", WithByte(goodWav, 22, 0)},
        {"OggHeaderOnly.ogg", Truncated(goodOgg, 40)},
        {"OggGarbage.ogg", Text("OggS and then nothing that makes sense")},
    };
    for (const BadFile& bad : cases) {
        auto file = folder_.Write(bad.name, bad.bytes);
        ClipHandle clip = device_->LoadClip(file);
        ASSERT_NE(clip, nullptr) << bad.name;
        EXPECT_EQ(clip->Length(), 0.0f) << bad.name;
        EXPECT_EQ(clip->FrameCount(), 0u) << bad.name;
        EXPECT_EQ(clip->Name(), file.stem().string());
        auto lines = log::TakeLines();
        // Stops the test here on a wrong count, because the next checks index lines[0].
        ASSERT_EQ(lines.size(), 1u) << bad.name;
        EXPECT_EQ(lines[0].level, log::Level::Error) << bad.name;
        EXPECT_NE(lines[0].text.find(file.string()), std::string::npos) << lines[0].text;
    }
}

TEST_F(ClipLoadingTest, MissingFileOrFolderLogsAnErrorAndGivesSilence) {
    // The second path is the scratch folder itself, which exists but cannot be read as a file.
    for (const auto& path : {folder_.Path() / "Nowhere.wav", folder_.Path()}) {
        ClipHandle clip = device_->LoadClip(path);
        EXPECT_EQ(clip->Length(), 0.0f);
        auto lines = log::TakeLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, log::Level::Error);
    }
}

// A pipe in a clip's place would wait for a writer forever; a device reads without end.
TEST_F(ClipLoadingTest, AClipThatIsAPipeOrADeviceIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo((folder_.Path() / "Pipe.wav").c_str(), 0600), 0);
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder_.Path() / "Pipe.wav", "it is a pipe, not a file"},
        {"/dev/zero", "it is a device, not a file"},
    };
    for (const auto& [file, reason] : cases) {
        EXPECT_EQ(device_->LoadClip(file)->FrameCount(), 0u) << file;
        auto lines = log::TakeLines();
        ASSERT_EQ(lines.size(), 1u) << file;
        EXPECT_NE(lines[0].text.find(reason), std::string::npos) << lines[0].text;
    }
}

TEST_F(ClipLoadingTest, BadClipPlaysSilenceThatEndsOnTheNextFrame) {
    ChannelId channel = device_->CreateChannel();
    device_->SetClip(channel, device_->LoadClip(folder_.Write("Bad.wav", Text("nope"))));
    // With looping on, a clip of no length could restart forever; the channel must still stop
    // after a single advance of 1/60 s.
    device_->SetLoop(channel, true);
    device_->Play(channel);
    device_->Advance(1.0f / 60.0f);
    EXPECT_FALSE(device_->IsPlaying(channel));
}

struct WavCase {
    test::WavFormat format;
    std::size_t frames;
    double value;
};

// The expected length is frames divided by sample rate, so 17640 frames at 22050 Hz give 0.8 s.
// Stereo does not double it, as a frame holds one sample for each channel.
TEST_F(ClipLoadingTest, WavEncodingsDecodeToTheirLengthAndLevel) {
    const WavCase cases[] = {
        {{1, 1, 22050, 16}, 17640, 0.5},   // the game's own format
        {{1, 2, 11025, 8}, 11025, -0.5},   // 8-bit unsigned, stereo
        {{3, 1, 48000, 32}, 24000, 0.25},  // float
        {{1, 2, 44100, 16}, 1, 0.75},      // a single frame
    };
    for (const WavCase& wav : cases) {
        auto file = folder_.Write("clip.wav", test::WavBytes(wav.format, wav.frames, wav.value));
        ClipHandle clip = device_->LoadClip(file);
        std::string label =
            std::to_string(wav.format.bitsPerSample) + " bit, " + std::to_string(wav.format.sampleRate);
        EXPECT_EQ(clip->SampleRate(), static_cast<int>(wav.format.sampleRate)) << label;
        EXPECT_EQ(clip->Channels(), wav.format.channels) << label;
        EXPECT_EQ(clip->FrameCount(), wav.frames) << label;
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(wav.frames) / wav.format.sampleRate) << label;
        auto samples = clip->Samples();
        ASSERT_FALSE(samples.empty());
        // Samples come out as 16-bit values whatever the source, so 0.5 reads as about 16384. The
        // 0.01 tolerance leaves room for 8-bit input, whose steps are 1/128, or about 0.008.
        EXPECT_NEAR(samples[samples.size() / 2] / 32768.0, wav.value, 0.01) << label;
        EXPECT_TRUE(log::TakeLines().empty()) << label;
        // The next case writes the same name. The handle also ends with this round, so the device
        // has no live clip to share for that path.
        std::filesystem::remove(file);
    }
}

TEST_F(ClipLoadingTest, OggVorbisDecodesToItsLength) {
    // Only the first entry spells out std::tuple; the list's element type is deduced from it and
    // the second is converted.
    for (auto [rate, channels, seconds] : {std::tuple{22050, 1, 0.8}, {44100, 2, 1.5}}) {
        auto file = folder_.Write("music.ogg", test::OggVorbisBytes(rate, channels, seconds));
        ClipHandle clip = device_->LoadClip(file);
        EXPECT_EQ(clip->SampleRate(), rate);
        EXPECT_EQ(clip->Channels(), channels);
        EXPECT_NEAR(clip->Length(), seconds, 1e-3);
        auto samples = clip->Samples();
        ASSERT_FALSE(samples.empty());
        auto loudest = *std::max_element(samples.begin(), samples.end());
        // Vorbis is lossy, so the peak is held to a band of 0.25 to 0.35 rather than to an exact
        // sample.
        EXPECT_NEAR(loudest / 32768.0, 0.3, 0.05) << "the encoded tone's level";
        EXPECT_TRUE(log::TakeLines().empty());
        std::filesystem::remove(file);
    }
}

// Each file carries the other format's extension, so a loader going by extension would fail on
// both.
TEST_F(ClipLoadingTest, FormatIsToldByContentNotByName) {
    ClipHandle wavNamedOgg =
        device_->LoadClip(folder_.Write("a.ogg", test::WavBytes({1, 1, 22050, 16}, 100, 0.1)));
    ClipHandle oggNamedWav = device_->LoadClip(folder_.Write("b.wav", test::OggVorbisBytes(22050, 1, 0.2)));
    EXPECT_EQ(wavNamedOgg->FrameCount(), 100u);
    EXPECT_NEAR(oggNamedWav->Length(), 0.2, 1e-3);
}

TEST_F(ClipLoadingTest, AClipLoadedTwiceIsSharedWhileAlive) {
    auto file = folder_.Write("Shared.wav", test::WavBytes({1, 1, 22050, 16}, 100, 0.1));
    ClipHandle first = device_->LoadClip(file);
    // The extra "." spells the same file differently, so sharing must not depend on the path's
    // exact text.
    EXPECT_EQ(device_->LoadClip(folder_.Path() / "." / "Shared.wav"), first);

    std::weak_ptr<const AudioClip> released = first;
    // The handle returned in the comparison above is already gone, so this drops the last one the
    // test holds.
    first.reset();
    EXPECT_TRUE(released.expired()) << "the device must not keep clips alive by itself";
    // Loading after the clip has expired must decode the file again.
    EXPECT_EQ(device_->LoadClip(file)->FrameCount(), 100u);
}

TEST_F(ClipLoadingTest, NamedClipFindsWavThenOggAndOtherwiseGivesSilence) {
    folder_.Write("Both.wav", test::WavBytes({1, 1, 22050, 16}, 100, 0.1));
    folder_.Write("Both.ogg", test::OggVorbisBytes(22050, 1, 0.5));
    folder_.Write("OnlyOgg.ogg", test::OggVorbisBytes(22050, 1, 0.5));

    // The two files differ in length, 100 frames against half a second (11025 frames), so the
    // count shows that the WAV won.
    EXPECT_EQ(device_->LoadNamedClip(folder_.Path(), "Both")->FrameCount(), 100u);
    EXPECT_NEAR(device_->LoadNamedClip(folder_.Path(), "OnlyOgg")->Length(), 0.5, 1e-3);
    // Falling through from the absent OnlyOgg.wav to the Ogg file must not count as an error.
    EXPECT_TRUE(log::TakeLines().empty());

    ClipHandle missing = device_->LoadNamedClip(folder_.Path(), "Absent");
    EXPECT_EQ(missing->Name(), "Absent");
    EXPECT_EQ(missing->Length(), 0.0f);
    auto lines = log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, log::Level::Error);
    EXPECT_NE(lines[0].text.find("Absent"), std::string::npos);
}

}  // namespace
}  // namespace engine
