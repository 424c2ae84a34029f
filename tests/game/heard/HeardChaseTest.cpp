// A chase in chapter 1 as the sound card gets it: SDL's disk driver writes what the mixer plays
// (signed 16-bit stereo at 44.1 kHz, in real time) to a file, and the recording is measured
// against the moments the game reached: the ambience keeps the output above silence between
// cues, the stinger is heard when the monster sets off, its breath grows louder as it closes
// in, and the catch is heard. The moments are read off the mixer's own count of what it has
// mixed, and the frames keep pace with it, so a busy machine that delays the sound thread or
// the game moves neither against the recording.

#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "GameTestSupport.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "game/audio/SoundManager.h"
#include "game/monster/Grimble.h"
#include "game/ui/menu/MenuUI.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 44100;
constexpr int kBytesPerSample = 4;  // 16-bit stereo
constexpr float kFrameTime = 1.0f / 50.0f;

// Bytes the mixer has handed to the device since the hook went in: the disk driver writes each
// buffer as soon as it is mixed, so this is where the recording stands.
std::atomic<long long> g_bytesMixed{0};

void CountMixed(void*, Uint8*, int length) {
    g_bytesMixed.fetch_add(length, std::memory_order_relaxed);
}

// The recording as mono samples (the mean of both sides), -1 to 1.
std::vector<float> ReadRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> mono;
    std::int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
        mono.push_back((static_cast<float>(frame[0]) + static_cast<float>(frame[1])) / 65536.0f);
    return mono;
}

// What passes a first-order high-pass at about 400 Hz: the breath and the stinger, without the
// hum, the far trains and the heartbeat under them.
std::vector<float> HighPassed(const std::vector<float>& signal) {
    const float rc = 1.0f / (2.0f * 3.14159265f * 400.0f);
    const float alpha = rc / (rc + 1.0f / kRate);
    std::vector<float> out(signal.size());
    float previousIn = 0.0f, previousOut = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        previousOut = alpha * (previousOut + signal[i] - previousIn);
        previousIn = signal[i];
        out[i] = previousOut;
    }
    return out;
}

// Root mean square of `seconds` from `from` seconds into the recording; -1 past its end.
float Loudness(const std::vector<float>& signal, double from, double seconds) {
    const auto begin = static_cast<std::size_t>(std::max(0.0, from) * kRate);
    const auto end = static_cast<std::size_t>(std::max(0.0, from + seconds) * kRate);
    if (end > signal.size() || begin >= end) return -1.0f;
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        sum += static_cast<double>(signal[i]) * signal[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

class HeardChase : public ::testing::Test {
  protected:
    void SetUp() override {
        recording_ = std::filesystem::temp_directory_path() /
                     ("clasprig-heard-" + std::to_string(::getpid()) + ".raw");
        // The disk driver in place of ctest's silent one, for this process only.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
        engine::log::SetEchoToStderr(false);
    }
    void TearDown() override {
        std::filesystem::remove(recording_);
        engine::log::SetEchoToStderr(true);
    }

    std::filesystem::path recording_;
};

TEST_F(HeardChase, TheAmbienceTheStingerTheBreathAndTheCatchAreHeard) {
    // Times in seconds from the sound device's opening, where the recording starts.
    double chapterOpen = 0, setOff = 0, caught = 0;
    std::vector<std::pair<float, double>> nearer;  // distance crossed, when
    {
        engine::RuntimeOptions options;
        options.contentDir = game_test::kGameContent;
        options.headless = false;  // the sound device; the runtime opens no window itself
        options.seed = 7;
        options.registerTypes = game_test::RegisterTypes;
        // Counting from before the device opens, so the count and the recording start together.
        g_bytesMixed = 0;
        Mix_SetPostMix(CountMixed, nullptr);
        struct Unhook {
            ~Unhook() { Mix_SetPostMix(nullptr, nullptr); }
        } unhook;
        auto runtime = std::make_unique<engine::Runtime>(options);
        ASSERT_FALSE(runtime->Audio().IsSilent()) << "the disk driver did not open";
        runtime->Prefs().SetString("PlayerData", game_test::ProgressText(0, 12, {}));
        ASSERT_TRUE(runtime->Boot());
        auto since = [] {
            return static_cast<double>(g_bytesMixed.load(std::memory_order_relaxed)) /
                   (kBytesPerSample * kRate);
        };
        // Frames as a player's screen gives them, one every 20 ms of what the speakers play: a
        // frame waits for the sound to catch up, and never for more than a second of the wall
        // clock, in case the device stops.
        int framesRun = 0;
        auto frame = [&] {
            runtime->Step(kFrameTime);
            ++framesRun;
            const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(1);
            while (since() < framesRun * kFrameTime && Clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        engine::World& world = runtime->GetWorld();
        ASSERT_GT(game_test::FramesUntil([&] { runtime->Step(kFrameTime); },
                                         [&] { return world.FindFirst<MenuUI>() != nullptr; }, 600),
                  0);
        // Without the music, so what is left between cues is the chapter's own sound.
        SoundManager::Instance->SaveSettingData(SettingType::BGMusic, false);
        ASSERT_TRUE(runtime->Scenes().LoadScene("_Game/Scenes/Chapter 1"));
        framesRun = static_cast<int>(since() / kFrameTime);
        frame();
        chapterOpen = since();
        engine::SceneObject* monster = world.FindByPath("/Grimble");
        const Grimble* grimble = monster ? monster->GetComponent<Grimble>() : nullptr;
        engine::SceneObject* player = world.FindByPath("/Player");
        engine::SceneObject* revive = world.FindByPath("/Ingame UI/Revive");
        ASSERT_TRUE(monster && grimble && player && revive);
        engine::SceneObject* stinger = world.FindByPath("/Grimble/Stinger");
        const engine::ChannelId stingerChannel = stinger->GetComponent<engine::AudioChannel>()->Channel();
        ASSERT_GT(game_test::FramesUntil(
                      frame, [&] { return runtime->Audio().IsPlaying(stingerChannel); }, 200),
                  0);
        setOff = since();
        const std::vector<float> distances{12.0f, 6.0f, 3.0f};
        ASSERT_GT(game_test::FramesUntil(
                      [&] {
                          frame();
                          const float d = engine::Distance(monster->Position(), player->Position());
                          if (nearer.size() < distances.size() && d < distances[nearer.size()])
                              nearer.emplace_back(distances[nearer.size()], since());
                          // The roar starts at the touch, on the frame the catch begins. Taken
                          // from the frame itself, not counted back from the panel: a slow
                          // machine's frames fall behind the wall clock the recording keeps.
                          if (caught == 0 && grimble->IsCatching()) caught = since();
                      },
                      [&] { return revive->ActiveSelf(); }, 50 * 15),
                  0);
        ASSERT_GT(caught, 0) << "the monster never began its catch";
        // The panel is up and the game stands still; the recording runs on a little.
        for (int i = 0; i < 25; ++i)
            frame();
    }
    const std::vector<float> heard = ReadRecording(recording_);
    // The count the moments were read from is the recording's own clock, give or take the
    // buffer the device was writing when the game ended.
    ASSERT_NEAR(static_cast<double>(heard.size()) / kRate,
                static_cast<double>(g_bytesMixed) / (kBytesPerSample * kRate), 0.1);
    ASSERT_GT(heard.size(), static_cast<std::size_t>(caught * kRate)) << "the recording is too short";
    const std::vector<float> high = HighPassed(heard);

    // The chapter opens at the hunt's quest with its alarm, 1.2 s long; from its end to the
    // stinger no cue plays, and yet it is never silent.
    for (double t = chapterOpen + 1.3; t + 0.25 < setOff; t += 0.25)
        EXPECT_GT(Loudness(heard, t, 0.25), 0.01f) << "silence at " << t << " s";

    const float beforeStinger = Loudness(high, setOff - 0.6, 0.4);
    const float stingerHeard = Loudness(high, setOff, 0.4);
    EXPECT_GT(stingerHeard, 3.0f * beforeStinger) << beforeStinger << " then " << stingerHeard;

    ASSERT_EQ(nearer.size(), 3u);
    std::vector<float> breath;
    for (const auto& [distance, when] : nearer)
        breath.push_back(Loudness(high, when, 0.4));
    EXPECT_GT(breath[1], breath[0]);
    EXPECT_GT(breath[2], breath[1]);

    // The catch roars over the breath and the heartbeat that came before it (without the roar
    // the close breath and heart alone make about 1.4 times the loudness of the half second
    // before; with it, about 1.85).
    const float beforeCatch = Loudness(heard, caught - 0.5, 0.4);
    const float catchHeard = Loudness(heard, caught, 0.4);
    EXPECT_GT(catchHeard, 1.65f * beforeCatch) << beforeCatch << " then " << catchHeard;
}

}  // namespace
