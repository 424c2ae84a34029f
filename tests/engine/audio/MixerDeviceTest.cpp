// Opening the device, and the mixer following the engine's channels, on SDL's dummy driver.

#include "TestSounds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// Every test starts with an empty log and with log lines kept off stderr, so OnlyInfoLine sees
// just what the test itself caused.
class MixerDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. This has to run before a
        // device is opened, because SDL picks its driver when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        log::SetEchoToStderr(false);
        log::TakeLines();
    }
    void TearDown() override { log::SetEchoToStderr(true); }

    // Drains the log as it reads. A wrong count or level comes back as a marker text that holds
    // none of the phrases searched for, so the caller's find fails.
    static std::string OnlyInfoLine() {
        auto lines = log::TakeLines();
        if (lines.size() != 1 || lines[0].level != log::Level::Info) return "<not one info line>";
        return lines[0].text;
    }
};

TEST_F(MixerDeviceTest, HeadlessIsSilentAndSaysSo) {
    auto device = AudioDevice::Open(true);
    EXPECT_TRUE(device->IsSilent());
    EXPECT_NE(OnlyInfoLine().find("silent device"), std::string::npos);
}

TEST_F(MixerDeviceTest, DummyDriverOpensTheMixerAndSaysWhich) {
    auto device = AudioDevice::Open(false);
    EXPECT_FALSE(device->IsSilent());
    EXPECT_NE(OnlyInfoLine().find("driver 'dummy'"), std::string::npos);
}

TEST_F(MixerDeviceTest, ASecondDeviceWhileOneIsOpenIsSilent) {
    auto first = AudioDevice::Open(false);
    // Drops the line from opening the first device; otherwise OnlyInfoLine would find two lines.
    log::TakeLines();
    auto second = AudioDevice::Open(false);
    EXPECT_TRUE(second->IsSilent());
    EXPECT_NE(OnlyInfoLine().find("already open"), std::string::npos);
    // The silent device goes first, while the other is still open, to show that its end does not
    // take the mixer away from the device that owns it.
    second.reset();
    EXPECT_FALSE(first->IsSilent());

    first.reset();
    auto again = AudioDevice::Open(false);  // the mixer was released properly
    EXPECT_FALSE(again->IsSilent());
}

TEST_F(MixerDeviceTest, MixerChannelSoundsExactlyWhileTheEngineChannelPlays) {
    auto device = AudioDevice::Open(false);
    ASSERT_FALSE(device->IsSilent());
    ChannelId channel = device->CreateChannel();
    device->SetClip(channel, test::ToneClip(22050 * 10));  // longer than the test runs in real time
    // Channel -1 asks SDL_mixer for the number of channels playing, over all of them.
    EXPECT_EQ(Mix_Playing(-1), 0);

    device->Play(channel);
    EXPECT_EQ(Mix_Playing(-1), 1);
    device->Stop(channel);
    EXPECT_EQ(Mix_Playing(-1), 0);

    device->Play(channel);
    // The clip has 220500 frames at 22050 Hz, which is exactly the 10 seconds advanced here.
    device->Advance(10.0f);  // the engine clock reaches the end long before the dummy driver does
    EXPECT_FALSE(device->IsPlaying(channel));
    EXPECT_EQ(Mix_Playing(-1), 0);

    device->Play(channel);
    // A new clip on a playing channel is expected to silence it until the next Play.
    device->SetClip(channel, test::ToneClip(100));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerDeviceTest, ChannelVolumeReachesTheMixer) {
    auto device = AudioDevice::Open(false);
    ASSERT_FALSE(device->IsSilent());
    ChannelId channel = device->CreateChannel();
    device->SetClip(channel, test::ToneClip(22050));
    device->SetVolume(channel, 0.5f);
    device->Play(channel);
    // A volume of -1 only reads the current one. Half of MIX_MAX_VOLUME (128) is 64. The engine
    // channel's index serves as the mixer channel number.
    EXPECT_EQ(Mix_Volume(static_cast<int>(channel.index), -1), MIX_MAX_VOLUME / 2);
    device->SetVolume(channel, 1.0f);
    EXPECT_EQ(Mix_Volume(static_cast<int>(channel.index), -1), MIX_MAX_VOLUME);
}

TEST_F(MixerDeviceTest, ManyChannelsAllReachTheMixer) {
    auto device = AudioDevice::Open(false);
    ASSERT_FALSE(device->IsSilent());
    ClipHandle clip = test::ToneClip(22050 * 10);
    std::vector<ChannelId> channels;
    for (int i = 0; i < 20; ++i) {  // more than the mixer's default eight
        channels.push_back(device->CreateChannel());
        device->SetClip(channels.back(), clip);
        device->Play(channels.back());
    }
    EXPECT_EQ(Mix_Playing(-1), 20);
}

}  // namespace
}  // namespace engine
