// The sound manager on the shipped wiring: what its creation step sets up, how one-shot effects
// find a channel, how an effect loop keeps to scaled time, vibration strengths, a copy brought
// by a later scene, and calls made when there is no manager at all.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SoundTestRun.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/drive/Driver.h"
#include "engine/scene/SceneInstantiator.h"

namespace {

using sound_test::ClipOn;
using sound_test::EffectName;
using sound_test::SoundRun;

// The vector's order is the order in which the manager is expected to fill its one-shot channels,
// so index 0 is channel 1. Channel 4 is left out because it plays the effect loops.
std::vector<engine::AudioChannel*> OneShotChannels(SoundManager& manager) {
    return {manager.sfxAudioSource1.Get(), manager.sfxAudioSource2.Get(), manager.sfxAudioSource3.Get()};
}

TEST(SoundManagerCreation, SetsLoopFlagsStartsNormalMusicAndCopiesTheSwitches) {
    SoundRun run;  // the fixture's scene has every loop flag the wrong way round
    SoundManager& manager = run.Manager();
    EXPECT_TRUE(manager.bgAudioSource->loop);
    for (engine::AudioChannel* channel : OneShotChannels(manager))
        EXPECT_FALSE(channel->loop);
    EXPECT_TRUE(manager.sfxAudioSource4->loop);
    // The device keeps its own loop flag beside the component's field. Reading both shows that the
    // value set at creation also reached the voice that makes the sound.
    EXPECT_TRUE(run.Audio().GetLoop(manager.bgAudioSource->Channel()));
    EXPECT_FALSE(run.Audio().GetLoop(manager.sfxAudioSource1->Channel()));

    EXPECT_TRUE(manager.isBGMOn && manager.isSFXOn && manager.isVibrateOn);
    EXPECT_FALSE(manager.IsLoopingSFX());
    EXPECT_TRUE(manager.bgAudioSource->IsPlaying());
    // No music was asked for here, so the clip was chosen by the manager's own start.
    EXPECT_EQ(ClipOn(*manager.bgAudioSource), "Bg_Normal");
    // Persistent: it left the first scene for the objects that outlive scene loads.
    EXPECT_TRUE(manager.Object().GetScene()->IsPersistent());
}

TEST(SoundManagerCreation, TheShippedListsHoldTheClipsInKeyOrder) {
    SoundRun run;
    SoundManager& manager = run.Manager();
    ASSERT_EQ(manager.bgClips.size(), 2u);
    // A key's number is used directly as a list index. The music keys index a list of two and the
    // effect keys run from 0 to 12, so their numbers overlap, and the list decides what a number
    // means. Reordering either the enum or a shipped list breaks this.
    EXPECT_EQ(manager.bgClips[static_cast<int>(AudioKey::Bg_High)].Name(), "Bg_High");
    EXPECT_EQ(manager.bgClips[static_cast<int>(AudioKey::Bg_Normal)].Name(), "Bg_Normal");
    ASSERT_EQ(manager.sfxClips.size(), 13u);
    for (int key = 0; key < 13; ++key) {
        const engine::Asset<engine::AudioClip>& clip = manager.sfxClips[key];
        // This has to stop the test on an empty entry, because the length check below dereferences
        // the clip.
        ASSERT_TRUE(clip) << key;
        EXPECT_EQ(clip.Name(), EffectName(static_cast<AudioKey>(key)));
        EXPECT_GT(clip->Length(), 0.0f) << clip.Name();  // a real clip, not the silent stand-in
    }
    // The loop cases further down are worked out from this length, so a new footstep clip means
    // new expected end times there as well.
    EXPECT_FLOAT_EQ(manager.sfxClips[static_cast<int>(AudioKey::Grimble_Foostep)]->Length(), 0.8f);
}

// ---- One-shot effects

struct OneShotCase {
    const char* name;
    // Counted from 1 as in the manager's field names; the test subtracts 1 to index its vector.
    std::vector<int> busyBefore;        // one-shot channels (1 to 3) already playing a long clip
    std::vector<AudioKey> requests;     // all in one frame
    // Needs exactly three names, since the test reads one for each channel without checking the
    // size.
    std::vector<std::string> expected;  // clip on channels 1, 2, 3 afterwards
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// message instead of the struct's raw bytes.
void PrintTo(const OneShotCase& row, std::ostream* out) {
    *out << row.name;
}

class OneShotEffects : public ::testing::TestWithParam<OneShotCase> {};

// With channel 2 busy, for example, Door_Open takes channel 1 and Switch passes over 2 to land on
// 3. With four requests and no busy channel, Alert finds nothing idle and must leave the first
// three untouched.
TEST_P(OneShotEffects, TakeTheFirstIdleChannelInOrderAndDropTheRest) {
    const OneShotCase& c = GetParam();
    SoundRun run;
    SoundManager& manager = run.Manager();
    std::vector<engine::AudioChannel*> channels = OneShotChannels(manager);
    for (int busy : c.busyBefore) {
        // bgClips[0] is Bg_High, which is why that name stands for a busy channel in the expected
        // lists. No frame runs between here and the checks, so the clip can't end and free the
        // channel early.
        channels[busy - 1]->SetClip(manager.bgClips[0]);
        channels[busy - 1]->Play();
    }
    for (AudioKey key : c.requests)
        manager.Play_SFXAudio(key);

    for (std::size_t i = 0; i < channels.size(); ++i) {
        EXPECT_EQ(ClipOn(*channels[i]), c.expected[i]) << "channel " << i + 1;
        EXPECT_TRUE(channels[i]->IsPlaying()) << "channel " << i + 1;
    }
    // A dropped effect never reaches the loop channel.
    EXPECT_FALSE(manager.sfxAudioSource4->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneShotEffects,
    ::testing::Values(
        OneShotCase{"FourInOneFrame",
                    {},
                    {AudioKey::Door_Open, AudioKey::Switch, AudioKey::Mace_Hit, AudioKey::Alert},
                    {"Door_Open", "Switch", "Mace_Hit"}},
        OneShotCase{
            "FirstBusy", {1}, {AudioKey::Door_Open, AudioKey::Switch}, {"Bg_High", "Door_Open", "Switch"}},
        OneShotCase{
            "MiddleBusy", {2}, {AudioKey::Door_Open, AudioKey::Switch}, {"Door_Open", "Bg_High", "Switch"}},
        OneShotCase{"AllBusy", {1, 2, 3}, {AudioKey::Door_Open}, {"Bg_High", "Bg_High", "Bg_High"}}),
    [](const ::testing::TestParamInfo<OneShotCase>& row) { return std::string(row.param.name); });

TEST(OneShotEffects, AChannelIsFreeAgainOnceItsClipHasEnded) {
    SoundRun run;
    SoundManager& manager = run.Manager();
    // Three taps fill the one-shot channels and the fourth is dropped, so every channel the loop
    // below looks at has really been in use.
    for (int i = 0; i < 4; ++i)
        manager.Play_SFXAudio(AudioKey::PasswordTap);
    float tap = manager.sfxClips[static_cast<int>(AudioKey::PasswordTap)]->Length();
    // The extra 0.05 s is two and a half frames, enough for the end of the clip to fall inside a
    // completed frame.
    run.RunUntilRealTime(run.RealTime() + tap + 0.05);
    for (engine::AudioChannel* channel : OneShotChannels(manager))
        EXPECT_FALSE(channel->IsPlaying());
    manager.Play_SFXAudio(AudioKey::Door_Open);
    // With the three channels idle again the search starts over at channel 1, rather than going on
    // from the last one used.
    EXPECT_EQ(ClipOn(*manager.sfxAudioSource1), "Door_Open");
    EXPECT_TRUE(manager.sfxAudioSource1->IsPlaying());
}

// ---- Effect loops

struct LoopCase {
    const char* name;
    float timeScale;           // from the start of the loop
    // A pauseAt of 99 lies beyond the 20 s limit of the test's loop, so those rows run without a
    // pause.
    double pauseAt, pauseFor;  // real seconds into the loop with the time scale at 0
    // This is the scaled length divided by the time scale, plus the pause. Five footsteps of 0.8 s
    // give 4 / 1 = 4, then 4 + 3 = 7 with the pause, and 4 / 0.5 = 8 at half speed.
    double expectedEnd;        // real seconds into the loop
};

void PrintTo(const LoopCase& row, std::ostream* out) {
    *out << row.name;
}

class EffectLoop : public ::testing::TestWithParam<LoopCase> {};

// Grimble_Foostep is 0.8 s, so five lengths are 4 s of scaled time.
TEST_P(EffectLoop, SoundsForItsLengthsOfScaledTimeAndRefusesASecondLoop) {
    const LoopCase& c = GetParam();
    SoundRun run;
    SoundManager& manager = run.Manager();
    engine::AudioChannel& loopChannel = *manager.sfxAudioSource4;
    run.SetTimeScale(c.timeScale);
    double start = run.RealTime();
    // The second argument counts clip lengths and selects the looping overload; the one-argument
    // form would use a one-shot channel.
    manager.Play_SFXAudio(AudioKey::Grimble_Foostep, 5);
    EXPECT_TRUE(manager.IsLoopingSFX());

    std::optional<double> ended;
    bool secondAsked = false;
    // The limit is in real time, so a loop that fails to stop ends in the assertion below instead
    // of hanging the test.
    while (!ended && run.RealTime() - start < 20.0) {
        double into = run.RealTime() - start;
        // Set again before each frame, so the pause covers real seconds 1 up to but not including
        // 4 in the paused row. One second of sound has passed by then and the other three follow
        // it, ending at 7.
        run.SetTimeScale(into >= c.pauseAt && into < c.pauseAt + c.pauseFor ? 0.0f : c.timeScale);
        // Two seconds in is before the expected end in all three rows, and inside the pause in the
        // paused one. The request is therefore refused even while scaled time stands still.
        if (!secondAsked && into >= 2.0) {
            secondAsked = true;
            manager.Play_SFXAudio(AudioKey::Grimble_Growl, 1);
            EXPECT_EQ(ClipOn(loopChannel), "Grimble_Foostep") << "the second loop replaced the first";
        }
        run.Frames(1);
        if (!loopChannel.IsPlaying()) ended = run.RealTime() - start;
        // The channel loops, so the clip ending on its own would show here as an early end.
    }
    ASSERT_TRUE(ended.has_value()) << "the loop never stopped";
    // The end is seen only at frame boundaries, so it may be late by a frame. One and a half
    // frames is 0.03 s, far less than a single footstep, so a wrong number of lengths still fails.
    EXPECT_NEAR(*ended, c.expectedEnd, sound_test::kFrameTime * 1.5);
    EXPECT_FALSE(manager.IsLoopingSFX());

    // Once it has ended, the next loop is taken.
    run.SetTimeScale(1.0f);
    manager.Play_SFXAudio(AudioKey::Grimble_Growl, 1);
    EXPECT_TRUE(loopChannel.IsPlaying());
    EXPECT_EQ(ClipOn(loopChannel), "Grimble_Growl");
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectLoop,
                         ::testing::Values(LoopCase{"Normal", 1.0f, 99.0, 0.0, 4.0},
                                           LoopCase{"HeldWhileTimeStandsStill", 1.0f, 1.0, 3.0, 7.0},
                                           LoopCase{"HalfSpeed", 0.5f, 99.0, 0.0, 8.0}),
                         [](const ::testing::TestParamInfo<LoopCase>& row) {
                             return std::string(row.param.name);
                         });

// The 50 frames before the load make 1 s of a 4 s loop, so it must still sound in the new scene.
// The 200 after it add another 4 s, which takes it past its end.
TEST(EffectLoop, CarriesOnAcrossASceneLoad) {
    SoundRun run;
    SoundManager& manager = run.Manager();
    manager.Play_SFXAudio(AudioKey::Grimble_Foostep, 5);
    run.Frames(50);
    ASSERT_TRUE(run.Runtime().Scenes().LoadScene("Level"));
    run.Frames(1);
    ASSERT_EQ(run.World().ActiveScene()->Name(), "Level");
    EXPECT_TRUE(manager.sfxAudioSource4->IsPlaying());
    run.Frames(200);
    EXPECT_FALSE(manager.sfxAudioSource4->IsPlaying());
    EXPECT_FALSE(manager.IsLoopingSFX());
}

// ---- Vibration

struct VibrateCase {
    const char* name;
    bool switchOn;
    int type;  // raw value, so one outside the three names can be passed
    // Empty when no pulse at all is expected.
    std::optional<engine::Haptics::Strength> expected;
};

void PrintTo(const VibrateCase& row, std::ostream* out) {
    *out << row.name;
}

class Vibration : public ::testing::TestWithParam<VibrateCase> {};

TEST_P(Vibration, PulsesWithTheMappedStrengthOnlyWhileTheSwitchIsOn) {
    const VibrateCase& c = GetParam();
    engine::Json settings = {{"isBGMusicAllowed", true},
                             {"isSFXAllowed", true},
                             {"isVibrateAllowed", c.switchOn},
                             {"isReview", false}};
    // The settings are stored before the first scene loads because the manager copies its switches
    // when it is created.
    SoundRun run({}, {{"PlayerSetting", settings.dump()}});
    std::vector<engine::Haptics::Strength> pulses;
    engine::ListenerId listener =
        SoundManager::OnVibrate(run.World()).Add([&](engine::Haptics::Strength s) { pulses.push_back(s); });
    run.Manager().Play_Vibrate(static_cast<VibrationType>(c.type));
    // The listener holds a reference to the local vector, which is destroyed before the run is, so
    // it is taken off while both still exist.
    SoundManager::OnVibrate(run.World()).Remove(listener);

    EXPECT_EQ(run.Manager().isVibrateOn, c.switchOn);
    std::vector<engine::Haptics::Strength> expected;
    if (c.expected) expected.push_back(*c.expected);
    // Comparing whole lists checks the count too: a second pulse fails, and so does any pulse with
    // the switch off.
    EXPECT_EQ(pulses, expected);
}

using Strength = engine::Haptics::Strength;
INSTANTIATE_TEST_SUITE_P(Cases, Vibration,
                         ::testing::Values(VibrateCase{"Light", true, 0, Strength::Light},
                                           VibrateCase{"Medium", true, 1, Strength::Medium},
                                           VibrateCase{"Heavy", true, 2, Strength::Heavy},
                                           VibrateCase{"UnknownIsLight", true, 9, Strength::Light},
                                           VibrateCase{"SwitchOff", false, 0, std::nullopt},
                                           VibrateCase{"SwitchOffHeavy", false, 2, std::nullopt}),
                         [](const ::testing::TestParamInfo<VibrateCase>& row) {
                             return std::string(row.param.name);
                         });

// ---- A copy in a later scene

TEST(SoundManagerCopy, RemovesItselfWhileItsOwnSetUpStillRunsAndLeavesTheMusicAlone) {
    SoundRun run;
    engine::Ref<SoundManager> original = SoundManager::Instance;
    run.Frames(30);
    float musicTime = original->bgAudioSource->PlaybackTime();
    // Thirty frames are 0.6 s. The music has to be well under way, or a restart could not be told
    // from carrying on at the end of the test.
    ASSERT_GT(musicTime, 0.5f);

    // Both passes of the later scene by hand, so the copy can be looked at before the frame
    // ends and takes it away.
    engine::Scene& level = run.World().CreateScene("Level", 1);
    engine::SceneInstantiator builder(run.World(), run.Runtime().Assets());
    ASSERT_TRUE(builder.Instantiate(sound_test::Content() / "scenes/Level.json", level));
    std::vector<SoundManager*> managers = run.World().FindAll<SoundManager>(true);
    ASSERT_EQ(managers.size(), 2u);
    // Picks whichever entry is not the original, so the order of the search results doesn't
    // matter.
    SoundManager* copy = managers[0] == original.Get() ? managers[1] : managers[0];

    EXPECT_TRUE(copy->Object().IsDestroyRequested());
    EXPECT_EQ(SoundManager::Instance, original);
    // Its own set-up ran after the base step had doomed it: flags, switches and its music.
    EXPECT_TRUE(copy->bgAudioSource->loop);
    EXPECT_FALSE(copy->sfxAudioSource1->loop);
    EXPECT_TRUE(copy->isBGMOn && copy->isSFXOn && copy->isVibrateOn);
    EXPECT_TRUE(copy->bgAudioSource->IsPlaying());
    // Kept as a plain id because the next frame destroys the copy, after which its pointer must
    // not be used.
    engine::ChannelId copyMusic = copy->bgAudioSource->Channel();

    run.Frames(1);
    EXPECT_EQ(run.World().FindAll<SoundManager>(true).size(), 1u);
    EXPECT_EQ(SoundManager::Instance, original);
    EXPECT_FALSE(run.Audio().IsAlive(copyMusic)) << "the copy's channels outlived it";
    // The run's music was neither stopped nor restarted by the copy.
    EXPECT_TRUE(original->bgAudioSource->IsPlaying());
    // A restart would put the position near one frame, 0.02 s, well below the 0.6 s noted earlier.
    EXPECT_GT(original->bgAudioSource->PlaybackTime(), musicTime);
}

TEST(SoundManagerCopy, LoadingTheSceneTheGameWayKeepsOneManager) {
    SoundRun run;
    engine::Ref<SoundManager> original = SoundManager::Instance;
    ASSERT_TRUE(run.Runtime().Scenes().LoadScene("Level"));
    run.Frames(2);
    EXPECT_EQ(run.World().FindAll<SoundManager>(true).size(), 1u);
    EXPECT_EQ(SoundManager::Instance, original);
    // Finding an object of the later scene proves that the load took place; without it, a single
    // manager would prove nothing.
    EXPECT_NE(run.World().FindByPath("/Level Marker"), nullptr);
}

// ---- Reached from outside

TEST(SoundManagerCalls, BothEffectOverloadsAnswerUnderOneNameThroughTheDriver) {
    SoundRun run;
    engine::FixedClock clock(sound_test::kFrameTime);
    engine::Driver driver(run.Runtime(), clock);
    bool quit = false;
    auto call = [&](const std::string& line) { return engine::Json::parse(driver.Handle(line, quit)); };

    // The number of arguments selects the overload: key 2 alone is a one-shot Door_Open on channel
    // 1, while key 7 followed by 5 is Grimble_Foostep looped for five lengths on channel 4.
    EXPECT_TRUE(call("call /SoundManager SoundManager Play_SFXAudio 2")["ok"].get<bool>());
    EXPECT_EQ(ClipOn(*run.Manager().sfxAudioSource1), "Door_Open");
    EXPECT_TRUE(call("call /SoundManager SoundManager Play_SFXAudio 7 5")["ok"].get<bool>());
    EXPECT_EQ(ClipOn(*run.Manager().sfxAudioSource4), "Grimble_Foostep");
    EXPECT_EQ(call("get /SoundManager SoundManager isLoopingSFX")["value"], true);
    EXPECT_EQ(call("call /SoundManager/BgAudio AudioChannel IsPlaying")["result"], true);
}

TEST(SoundManagerCalls, TheStaticHelpersDoNothingWithoutAManager) {
    engine::World world;
    world.SetActiveScene(world.CreateScene("Bare", 1));
    // Also makes sure that no manager from an earlier test's run is still held in the static,
    // which would make the calls below prove nothing.
    ASSERT_EQ(SoundManager::Instance, nullptr);
    EXPECT_NO_THROW({
        SoundManager::Play(AudioKey::Clasprig_Shoot);
        SoundManager::PlayLoop(AudioKey::Grimble_Foostep, 3);
        SoundManager::PlayMusic(AudioKey::Bg_High);
        SoundManager::Vibrate(VibrationType::heavy);
    });
}

// Each helper ends on a different channel, so a call passed to the wrong method would show.
// Bg_High differs from the Bg_Normal that creation starts, so the music must really have changed.
TEST(SoundManagerCalls, TheStaticHelpersReachTheManagerWhenThereIsOne) {
    SoundRun run;
    SoundManager::Play(AudioKey::Clasprig_Shoot);
    SoundManager::PlayLoop(AudioKey::Grimble_Foostep, 3);
    SoundManager::PlayMusic(AudioKey::Bg_High);
    EXPECT_EQ(ClipOn(*run.Manager().sfxAudioSource1), "Clasprig_Shoot");
    EXPECT_EQ(ClipOn(*run.Manager().sfxAudioSource4), "Grimble_Foostep");
    EXPECT_EQ(ClipOn(*run.Manager().bgAudioSource), "Bg_High");
}

}  // namespace
