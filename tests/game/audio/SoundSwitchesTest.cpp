// The music and sound switches: what each toggle stops, blocks and starts, that they are kept
// in the settings record, and that a new run on the same store comes up with them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SoundTestRun.h"
#include "engine/core/Json.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/TempDir.h"

namespace {

using sound_test::ClipOn;
using sound_test::SoundRun;

// Reads the record back from the run's preference store, so a check on it proves that the manager
// wrote the switch out and did not just change its own field.
engine::Json StoredSettings(SoundRun& run) {
    return engine::Json::parse(run.Runtime().Prefs().GetString("PlayerSetting"));
}

// One row of the music table: act runs on a manager whose boot music is already playing, and the
// other fields are the state expected straight afterwards, with no frame in between.
struct MusicCase {
    const char* name;
    std::function<void(SoundManager&)> act;
    bool musicPlaying;
    std::string musicClip;  // on the music channel afterwards ("" when none)
    // Compared with both the live field and the stored record, so the two can't drift apart.
    bool storedMusicSwitch;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure message; otherwise it would print the struct's raw bytes.
void PrintTo(const MusicCase& row, std::ostream* out) {
    *out << row.name;
}

class MusicSwitch : public ::testing::TestWithParam<MusicCase> {};

TEST_P(MusicSwitch, StopsBlocksAndRestartsTheMusic) {
    const MusicCase& c = GetParam();
    SoundRun run;
    SoundManager& manager = run.Manager();
    // Ten frames of 1/50 s give 0.2 s of music, so each action meets music that is under way.
    run.Frames(10);
    c.act(manager);
    EXPECT_EQ(manager.bgAudioSource->IsPlaying(), c.musicPlaying);
    if (c.musicPlaying) {
        EXPECT_EQ(ClipOn(*manager.bgAudioSource), c.musicClip);
    }
    EXPECT_EQ(manager.isBGMOn, c.storedMusicSwitch);
    EXPECT_EQ(StoredSettings(run)["isBGMusicAllowed"], c.storedMusicSwitch);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicSwitch,
    ::testing::Values(MusicCase{"OffStopsAtOnce", [](SoundManager& m) { m.ToggleMusic(); }, false, "", false},
                      // Back on, it is the calm music again, whatever played before.
                      MusicCase{"BackOnStartsNormalMusic",
                                [](SoundManager& m) {
                                    // The other clip plays first; with Bg_Normal here, resuming
                                    // the old clip and starting the calm one would look the same.
                                    m.Play_BGAudio(AudioKey::Bg_High);
                                    m.ToggleMusic();
                                    m.ToggleMusic();
                                },
                                true, "Bg_Normal", true},
                      MusicCase{"OffBlocksMusicRequests",
                                [](SoundManager& m) {
                                    // Both pieces are asked for while the switch is off, since the
                                    // default piece must be blocked as well.
                                    m.ToggleMusic();
                                    m.Play_BGAudio(AudioKey::Bg_High);
                                    m.Play_BGAudio(AudioKey::Bg_Normal);
                                },
                                false, "", false},
                      MusicCase{"OnAfterBlockedRequestsStartsNormalMusic",
                                [](SoundManager& m) {
                                    // The refused request must not be kept for later: switching on
                                    // gives Bg_Normal, not the Bg_High asked for in between.
                                    m.ToggleMusic();
                                    m.Play_BGAudio(AudioKey::Bg_High);
                                    m.ToggleMusic();
                                },
                                true, "Bg_Normal", true},
                      // Re-applying the switches leaves music that plays alone, whichever clip it is.
                      MusicCase{"SoundToggleLeavesPlayingMusic",
                                [](SoundManager& m) {
                                    m.Play_BGAudio(AudioKey::Bg_High);
                                    m.ToggleSound();
                                },
                                true, "Bg_High", true},
                      MusicCase{"StopMusicThenReapplyStartsNormal",
                                [](SoundManager& m) {
                                    // Stopping the music leaves its switch on. Saving a setting
                                    // that has nothing to do with music then re-applies the
                                    // switches, which find music allowed but silent and start the
                                    // default piece.
                                    m.Play_BGAudio(AudioKey::Bg_High);
                                    m.Stop_BGAudio();
                                    m.SaveSettingData(SettingType::Review, true);
                                },
                                true, "Bg_Normal", true}),
    [](const ::testing::TestParamInfo<MusicCase>& row) { return std::string(row.param.name); });

// A plain TEST can share this name because the table above is registered under its prefix, as
// Cases/MusicSwitch.
TEST(MusicSwitch, BackOnPlaysFromTheBeginning) {
    SoundRun run;
    SoundManager& manager = run.Manager();
    // 50 frames of 1/50 s bring playback to about 1 s. The check for more than 0.9 leaves room for
    // rounding and makes the later 0 mean a real rewind.
    run.Frames(50);
    ASSERT_GT(manager.bgAudioSource->PlaybackTime(), 0.9f);
    manager.ToggleMusic();
    manager.ToggleMusic();
    EXPECT_FLOAT_EQ(manager.bgAudioSource->PlaybackTime(), 0.0f);
    // One more frame moves the position to 0.02 s, which shows that the clip runs again and is not
    // merely rewound.
    run.Frames(1);
    EXPECT_NEAR(manager.bgAudioSource->PlaybackTime(), sound_test::kFrameTime, 1e-4f);
}

TEST(SoundSwitch, OffBlocksNewEffectsAndLoopsButLetsRunningOnesFinish) {
    SoundRun run;
    SoundManager& manager = run.Manager();
    manager.Play_SFXAudio(AudioKey::Grimble_Growl);
    // The loop is asked to last 5 s, which the 250 frames of 1/50 s below use up. It plays on
    // sfxAudioSource4, the single growl on sfxAudioSource1.
    manager.Play_SFXAudio(AudioKey::Grimble_Foostep, 5);
    manager.ToggleSound();
    EXPECT_FALSE(manager.isSFXOn);
    EXPECT_EQ(StoredSettings(run)["isSFXAllowed"], false);
    EXPECT_TRUE(manager.sfxAudioSource1->IsPlaying());
    EXPECT_TRUE(manager.sfxAudioSource4->IsPlaying());

    // The growl still holds the first channel, so the second is the one watched for a door sound
    // that slipped through.
    manager.Play_SFXAudio(AudioKey::Door_Open);
    EXPECT_FALSE(manager.sfxAudioSource2->IsPlaying());
    run.Frames(250);  // the loop ends on time, and no new one may start
    EXPECT_FALSE(manager.IsLoopingSFX());
    manager.Play_SFXAudio(AudioKey::Grimble_Growl, 2);
    EXPECT_FALSE(manager.sfxAudioSource4->IsPlaying());
    EXPECT_FALSE(manager.IsLoopingSFX());

    manager.ToggleSound();
    manager.Play_SFXAudio(AudioKey::Door_Open);
    EXPECT_TRUE(manager.sfxAudioSource1->IsPlaying());
    // The clip is checked by name because the growl used this same channel earlier.
    EXPECT_EQ(ClipOn(*manager.sfxAudioSource1), "Door_Open");
}

class StoredSwitches : public ::testing::Test {
  protected:
    // The store file in a folder of the test's own, which takes its write-ahead log along.
    test_support::TempDir folder_{"sound-prefs"};
    // Built from folder_, so it must stay declared after it: members are initialised in
    // declaration order.
    std::filesystem::path file_ = folder_ / "prefs.sqlite3";
};

TEST_F(StoredSwitches, ANewRunComesUpWithTheSwitchesOfTheLastOne) {
    {
        // The inner block destroys the first run before the second opens the same file, so the
        // switches can only arrive through the store.
        SoundRun first(file_);
        first.Manager().ToggleMusic();
        first.Manager().ToggleSound();
        first.Frames(2);
    }
    SoundRun second(file_);
    SoundManager& manager = second.Manager();
    EXPECT_FALSE(manager.isBGMOn);
    EXPECT_FALSE(manager.isSFXOn);
    // Never toggled in the first run, so it must still be on.
    EXPECT_TRUE(manager.isVibrateOn);
    EXPECT_FALSE(manager.bgAudioSource->IsPlaying());
    manager.Play_SFXAudio(AudioKey::Door_Open);
    EXPECT_FALSE(manager.sfxAudioSource1->IsPlaying());

    manager.ToggleMusic();
    EXPECT_TRUE(manager.bgAudioSource->IsPlaying());
    EXPECT_EQ(ClipOn(*manager.bgAudioSource), "Bg_Normal");
    engine::Json stored = StoredSettings(second);
    EXPECT_EQ(stored["isBGMusicAllowed"], true);
    // Turning music on rewrites the record, and the effects switch loaded from the last run must
    // survive that write.
    EXPECT_EQ(stored["isSFXAllowed"], false);
}

}  // namespace
