// The game's own clips in content/audio: all present, in the agreed format, and sounding.

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// Loads the shipped clips by name and checks them against a table of names and length limits,
// mostly on a silent device so the results depend on the files alone. Separate tests measure the
// footstep and the music's loop point, where a small error would be heard. One test plays all
// clips together on the real mixer, and the last limits the size of the folder, whose location
// comes from the build.
const std::filesystem::path kAudioFolder = std::filesystem::path(CLASPRIG_CONTENT_DIR) / "audio";

// Both limits are inclusive. Giving the same number twice, as for the footstep, demands exactly
// that length.
struct GameClip {
    const char* name;
    float shortest;  // seconds
    float longest;
};

// Music first, then effects, as the sound manager lists them.
const GameClip kGameClips[] = {
    {"Bg_High", 4.0f, 8.0f},         {"Bg_Normal", 4.0f, 8.0f},      {"Alert", 0.3f, 2.0f},
    {"Brick_Rolling", 0.5f, 3.0f},   {"Door_Open", 0.5f, 3.0f},      {"Clasprig_On", 0.2f, 2.0f},
    {"Clasprig_Shoot", 0.1f, 1.0f},  {"HandHit_Touch", 0.05f, 0.5f}, {"HandHit_Hold", 0.05f, 1.0f},
    {"Grimble_Foostep", 0.8f, 0.8f}, {"Grimble_Growl", 0.5f, 3.0f},  {"Mace_Hit", 0.2f, 2.0f},
    {"PasswordTap", 0.03f, 0.4f},    {"PasswordWrong", 0.2f, 1.5f},  {"Switch", 0.05f, 0.5f},
};

class GameClipsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::SetEchoToStderr(false);
        log::TakeLines();
    }
    void TearDown() override { log::SetEchoToStderr(true); }
};

TEST_F(GameClipsTest, EveryClipLoadsInTheGameFormatWithAPlausibleLength) {
    auto device = AudioDevice::Open(true);
    log::TakeLines();
    for (const GameClip& expected : kGameClips) {
        // A missing clip still gives a handle with the requested name and length 0, so the length
        // and the log check reveal it, not the name.
        ClipHandle clip = device->LoadNamedClip(kAudioFolder, expected.name);
        EXPECT_EQ(clip->Name(), expected.name);
        EXPECT_EQ(clip->SampleRate(), 22050) << expected.name;
        EXPECT_EQ(clip->Channels(), 1) << expected.name;
        EXPECT_GE(clip->Length(), expected.shortest) << expected.name;
        EXPECT_LE(clip->Length(), expected.longest) << expected.name;

        auto samples = clip->Samples();
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The peak must lie above 8191, a quarter of full scale, and below 32767. A sample of
        // -32768 counts as 32768 and so fails the upper limit too.
        EXPECT_GT(peak, 32767 / 4) << expected.name << " is too quiet to be heard";
        EXPECT_LT(peak, 32767) << expected.name << " clips";
    }
    EXPECT_TRUE(log::TakeLines().empty());
}

TEST_F(GameClipsTest, FootstepIsExactlyEightTenthsOfASecond) {
    auto device = AudioDevice::Open(true);
    ClipHandle footstep = device->LoadNamedClip(kAudioFolder, "Grimble_Foostep");
    EXPECT_EQ(footstep->FrameCount(), 17640u);

    // Five steps of the monster's walk loop take four seconds of the channel clock.
    ChannelId channel = device->CreateChannel();
    device->SetClip(channel, footstep);
    device->SetLoop(channel, true);
    device->Play(channel);
    device->Advance(4.0f);
    // 4.0 s is exactly five passes of 0.8 s, so the time wraps to 0. A clip one frame shorter
    // would leave about 0.0002 s, already more than the tolerance.
    EXPECT_NEAR(device->GetTime(channel), 0.0f, 1e-4);
}

TEST_F(GameClipsTest, MusicLoopsWithoutAClick) {
    auto device = AudioDevice::Open(true);
    for (const char* name : {"Bg_High", "Bg_Normal"}) {
        ClipHandle clip = device->LoadNamedClip(kAudioFolder, name);
        auto samples = clip->Samples();
        // The loop below reads up to 50 samples from either end, so a shorter clip would be
        // indexed out of range.
        ASSERT_GT(samples.size(), 100u);
        // Across the loop point the wave must move no more than it does just before and after it.
        int steepest = 0;
        // Takes the largest jump between neighbouring samples near both ends. Neighbours in the
        // array are neighbours in time because the clips are mono.
        for (std::size_t i = 1; i < 50; ++i) {
            steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]));
            steepest =
                std::max(steepest, std::abs(samples[samples.size() - i] - samples[samples.size() - i - 1]));
        }
        int seam = std::abs(samples.front() - samples.back());
        // Half as much again is allowed, plus 16 so that a nearly flat passage doesn't fail on
        // rounding. With a steepest step of 200, the seam may jump by up to 316.
        EXPECT_LE(seam, steepest * 3 / 2 + 16) << name;
    }
}

TEST_F(GameClipsTest, EveryClipPlaysOnTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = AudioDevice::Open(false);
    // The count further down comes from SDL_mixer itself, so it says nothing unless the mixer is
    // open.
    ASSERT_FALSE(device->IsSilent());
    log::TakeLines();
    std::vector<ChannelId> channels;
    for (const GameClip& expected : kGameClips) {
        channels.push_back(device->CreateChannel());
        device->SetClip(channels.back(), device->LoadNamedClip(kAudioFolder, expected.name));
        device->SetLoop(channels.back(), true);  // so no short clip ends in real time before the check
    }
    // Starting comes after all the loading, so the clips sound at the same time.
    for (ChannelId channel : channels)
        device->Play(channel);
    // -1 asks SDL_mixer for the number of busy channels. All 15 clips must be heard at once, more
    // than the 8 channels the library gives by default.
    EXPECT_EQ(Mix_Playing(-1), static_cast<int>(std::size(kGameClips)));
    EXPECT_TRUE(log::TakeLines().empty());
}

// Subfolders count as well. The limit is 1.5 MiB, 1572864 bytes, and the total must stay below it.
TEST_F(GameClipsTest, TheFolderStaysSmall) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAudioFolder)) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    EXPECT_LT(bytes, 1536u * 1024u);
}

}  // namespace
}  // namespace engine
