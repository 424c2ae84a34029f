// A channel's playing state follows the engine clock, the same on the silent device and on the
// mixer: every case here runs on both.

#include "TestSounds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace engine {
namespace {

// Replays short scripts of channel calls against AudioDevice and compares the playing flag, and
// the channel time where one is given, after each step. Small helpers build the scripts in
// kClockCases, and a parameterised test runs each script on both devices. A second fixture opens a
// device per test for what the scripts leave out: several channels at once, ids that outlive their
// channel, and volume limits. Time is fed in through Advance, so the expected values don't depend
// on how long the test really takes.
constexpr std::size_t kFootstepFrames = 17640;  // 0.8 s at 22050 Hz
// Used as a frame time, which must leave the clock where it is, and as a volume, which must read
// back as 0.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One call on the channel together with the state expected right after it. The single float
// carries the argument of whichever op needs one.
struct ClockStep {
    enum class Op { Play, Stop, Advance, SetLoop, SetClip };
    Op op;
    float value = 0;  // seconds for Advance, 0/1 for SetLoop, frames for SetClip
    bool playing = false;
    std::optional<float> time;  // the channel's time after the step, when it matters
};

// Expects playing at once, even for a channel with no clip or a zero-length one: such a channel
// ends at the next Advance, not inside Play.
ClockStep Play() {
    return {ClockStep::Op::Play, 0, true, std::nullopt};
}
ClockStep Stop() {
    return {ClockStep::Op::Stop, 0, false, std::nullopt};
}
// Leaving out the time means it isn't compared, which suits steps where just the playing flag is
// of interest.
ClockStep Advance(float dt, bool playing, std::optional<float> time = std::nullopt) {
    return {ClockStep::Op::Advance, dt, playing, time};
}
// The caller states the expected flag because switching the loop must not by itself start or end a
// channel.
ClockStep Loop(bool loop, bool playing) {
    return {ClockStep::Op::SetLoop, loop ? 1.0f : 0.0f, playing, std::nullopt};
}
// Expects the channel to have stopped, even when the new clip is as long as the old one. The frame
// count travels as a float, which is exact for counts this small.
ClockStep NewClip(std::size_t frames) {
    return {ClockStep::Op::SetClip, static_cast<float>(frames), false, std::nullopt};
}

// No frames and zero frames are different cases: the first never calls SetClip, the second sets a
// clip of length 0.
struct ClockCase {
    const char* name;
    std::optional<std::size_t> frames;  // none: no clip at all
    bool loop;
    std::vector<ClockStep> steps;
};

// Times within a script add up. In the looping case 0.5 + 0.5 = 1.0 s wraps to 0.2 on a 0.8 s
// clip, and 100 s more is 125 whole passes, so it stays at 0.2. With the loop switched off at 0.2,
// another 0.5 gives 0.7, still playing, and 0.1 more reaches 0.8 and ends. A channel that has
// ended or been stopped reads time 0.
const ClockCase kClockCases[] = {
    {"OnceEndsAtItsLength",
     kFootstepFrames,
     false,
     {Play(), Advance(0.5f, true, 0.5f), Advance(0.29f, true), Advance(0.01f, false, 0.0f)}},
    {"OnceEndsAfterFrameStepsThatAddUpToItsLength",
     kFootstepFrames,
     false,
     {Play(), Advance(0.1f, true), Advance(0.1f, true), Advance(0.1f, true), Advance(0.1f, true),
      Advance(0.1f, true), Advance(0.1f, true), Advance(0.1f, true), Advance(0.1f, false)}},
    // 0.7f is a hair below 0.7 s: a frame time that lands on the end has reached it.
    {"OnceEndsWhenAFrameLandsOnItsEnd", 15435, false, {Play(), Advance(0.7f, false)}},
    {"OnceEndsInOneLongFrame", kFootstepFrames, false, {Play(), Advance(100.0f, false)}},
    {"LoopKeepsPlayingAndWrapsItsTime",
     kFootstepFrames,
     true,
     {Play(), Advance(0.5f, true, 0.5f), Advance(0.5f, true, 0.2f),
      Advance(100.0f, true, std::fmod(100.2f, 0.8f))}},
    {"StopEndsAtOnceAndStaysEnded",
     kFootstepFrames,
     true,
     {Play(), Advance(0.3f, true), Stop(), Advance(0.1f, false, 0.0f)}},
    {"PlayRestartsFromTheBeginning",
     kFootstepFrames,
     false,
     {Play(), Advance(0.6f, true, 0.6f), Play(), Advance(0.6f, true, 0.6f), Advance(0.2f, false)}},
    {"PlayAgainAfterTheEnd",
     kFootstepFrames,
     false,
     {Play(), Advance(1.0f, false), Play(), Advance(0.4f, true, 0.4f)}},
    {"ZeroLengthEndsOnTheNextAdvance", 0, false, {Play(), Advance(0.0f, false)}},
    {"ZeroLengthLoopEndsToo", 0, true, {Play(), Advance(0.016f, false)}},
    {"NoClipPlaysLikeZeroLength", std::nullopt, false, {Play(), Advance(0.016f, false)}},
    {"LoopSwitchedOffEndsAtTheEndOfThisPass",
     kFootstepFrames,
     true,
     {Play(), Advance(1.0f, true, 0.2f), Loop(false, true), Advance(0.5f, true), Advance(0.1f, false)}},
    {"LoopSwitchedOnKeepsAOnceChannelGoing",
     kFootstepFrames,
     false,
     {Play(), Advance(0.5f, true), Loop(true, true), Advance(0.5f, true, 0.2f)}},
    {"ChangingTheClipStops", kFootstepFrames, true, {Play(), Advance(0.1f, true), NewClip(kFootstepFrames)}},
    {"BadFrameTimesMoveNothing",
     kFootstepFrames,
     false,
     {Play(), Advance(-5.0f, true, 0.0f), Advance(kNaN, true, 0.0f), Advance(0.5f, true, 0.5f)}},
};

enum class DeviceKind { Silent, Mixer };

// Test names already say which case runs; keep gtest from dumping the bytes of the parameters.
void PrintTo(const ClockCase& clockCase, std::ostream* out) {
    *out << clockCase.name;
}
// gtest finds PrintTo by argument type, so the overload has to stay in the namespace of
// DeviceKind.
void PrintTo(DeviceKind kind, std::ostream* out) {
    *out << (kind == DeviceKind::Silent ? "silent" : "mixer");
}

// The last argument of setenv is 0, so a driver already chosen in the environment is kept. It must
// be set before Open, since SDL reads it when audio starts.
std::unique_ptr<AudioDevice> OpenDevice(DeviceKind kind) {
    // The mixer runs on SDL's dummy driver: real mixing in real time, but nothing is heard.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return AudioDevice::Open(kind == DeviceKind::Silent);
}

class ChannelClockTest : public ::testing::TestWithParam<std::tuple<DeviceKind, ClockCase>> {};

TEST_P(ChannelClockTest, PlayingFollowsTheEngineClock) {
    auto [kind, clockCase] = GetParam();
    auto device = OpenDevice(kind);
    // Without this check a mixer that failed to open and fell back to silence would let the mixer
    // cases pass on the wrong device.
    ASSERT_EQ(device->IsSilent(), kind == DeviceKind::Silent);

    ChannelId channel = device->CreateChannel();
    if (clockCase.frames) device->SetClip(channel, test::ToneClip(*clockCase.frames));
    device->SetLoop(channel, clockCase.loop);
    // The steps share one channel and each builds on the state the last one left, so after a first
    // failure the later ones may fail as well.
    for (std::size_t i = 0; i < clockCase.steps.size(); ++i) {
        const ClockStep& step = clockCase.steps[i];
        switch (step.op) {
            case ClockStep::Op::Play:
                device->Play(channel);
                break;
            case ClockStep::Op::Stop:
                device->Stop(channel);
                break;
            case ClockStep::Op::Advance:
                device->Advance(step.value);
                break;
            case ClockStep::Op::SetLoop:
                device->SetLoop(channel, step.value != 0.0f);
                break;
            case ClockStep::Op::SetClip:
                device->SetClip(channel, test::ToneClip(static_cast<std::size_t>(step.value)));
                break;
        }
        EXPECT_EQ(device->IsPlaying(channel), step.playing) << "after step " << i;
        // The tolerance of 0.1 ms is about two frames at 22050 Hz, enough for float rounding in
        // the sums.
        if (step.time) {
            EXPECT_NEAR(device->GetTime(channel), *step.time, 1e-4) << "after step " << i;
        }
    }
}

// gtest needs unique names made of letters, digits and underscores, so case names must keep to
// those. A result looks like Mixer_OnceEndsAtItsLength.
std::string CaseName(const ::testing::TestParamInfo<ChannelClockTest::ParamType>& info) {
    const char* device = std::get<0>(info.param) == DeviceKind::Silent ? "Silent" : "Mixer";
    return std::string(device) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(BothDevices, ChannelClockTest,
                         ::testing::Combine(::testing::Values(DeviceKind::Silent, DeviceKind::Mixer),
                                            ::testing::ValuesIn(kClockCases)),
                         CaseName);

class ChannelHandleTest : public ::testing::TestWithParam<DeviceKind> {
  protected:
    // The log is drained after the device opens, so a test that counts lines sees just those it
    // caused.
    void SetUp() override {
        log::SetEchoToStderr(false);
        device_ = OpenDevice(GetParam());
        log::TakeLines();
    }
    void TearDown() override { log::SetEchoToStderr(true); }
    std::unique_ptr<AudioDevice> device_;
};

// A single Advance moves both channels: 0.5 s is past the end of the 0.1 s clip but only halfway
// through the 1 s one.
TEST_P(ChannelHandleTest, ChannelsKeepTheirOwnClocks) {
    ChannelId shortOne = device_->CreateChannel();
    ChannelId longOne = device_->CreateChannel();
    device_->SetClip(shortOne, test::ToneClip(2205));  // 0.1 s
    device_->SetClip(longOne, test::ToneClip(22050));  // 1 s
    device_->Play(shortOne);
    device_->Play(longOne);
    device_->Advance(0.5f);
    EXPECT_FALSE(device_->IsPlaying(shortOne));
    EXPECT_TRUE(device_->IsPlaying(longOne));
}

TEST_P(ChannelHandleTest, DestroyedChannelIdReadsAsGoneEvenWhenItsSlotIsReused) {
    ChannelId first = device_->CreateChannel();
    device_->SetClip(first, test::ToneClip(22050));
    device_->Play(first);
    device_->DestroyChannel(first);
    ChannelId second = device_->CreateChannel();
    // The rest of the test means something only if the slot really was reused. With equal indexes,
    // the id must hold something else that tells the old channel from the new.
    ASSERT_EQ(second.index, first.index);

    EXPECT_FALSE(device_->IsAlive(first));
    EXPECT_FALSE(device_->IsPlaying(first));
    EXPECT_TRUE(device_->IsAlive(second));
    EXPECT_FALSE(device_->IsPlaying(second)) << "a reused slot starts fresh";
    EXPECT_EQ(device_->GetClip(second), nullptr);

    device_->Play(first);  // reaches nothing, and says so
    EXPECT_FALSE(device_->IsPlaying(second));
    // Exactly one line also shows that the earlier IsAlive and IsPlaying queries on the dead id
    // were quiet; the attempt to play it is what gets logged.
    auto lines = log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, log::Level::Error);
    EXPECT_NE(lines[0].text.find("Play"), std::string::npos);
}

// NaN needs its own handling to end up as 0, because it fails each comparison and would pass
// through a plain clamp unchanged.
TEST_P(ChannelHandleTest, VolumeIsKeptBetweenZeroAndOne) {
    ChannelId channel = device_->CreateChannel();
    for (auto [given, kept] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {kNaN, 0.0f}}) {
        device_->SetVolume(channel, given);
        EXPECT_EQ(device_->GetVolume(channel), kept) << "given " << given;
    }
}

INSTANTIATE_TEST_SUITE_P(BothDevices, ChannelHandleTest,
                         ::testing::Values(DeviceKind::Silent, DeviceKind::Mixer), [](const auto& param) {
                             return param.param == DeviceKind::Silent ? "Silent" : "Mixer";
                         });

}  // namespace
}  // namespace engine
