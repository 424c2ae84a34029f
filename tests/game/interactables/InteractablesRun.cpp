/*
 * Boots the level and steps it one frame at a time, sampling the three effect channels after each
 * step to log the clips that start. The helpers that move, hide, turn or shoot change the scene or
 * send an input line, then run the frames that let the game react. Stepping goes through Frames()
 * rather than run_, since a clip that starts and ends between samples would go unheard.
 */
#include "InteractablesRun.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioChannel.h"
#include "engine/core/Reflection.h"
#include "game/audio/SoundManager.h"
#include "game/player/MyPlayer.h"

namespace interactables_test {

namespace {

std::vector<game_test::GameRun::Stored> SavedProgress(int savedQuest) {
    // Runs while the arguments for run_ are evaluated, so the type is registered before run_ is
    // constructed.
    engine::Register<RecordingQuest>("RecordingQuest");
    if (savedQuest <= 0) return {};
    return {{"PlayerData", game_test::ProgressText(0, savedQuest, {})}};
}

}  // namespace

InteractablesRun::InteractablesRun(int savedQuest, float frameTime)
    : run_(kLevelContent, SavedProgress(savedQuest)) {
    run_.SetFrameTime(frameTime);
    Frames(1);
    // The level is meant to load clean: every error line is a fault of the fixture or the code.
    for (const std::string& line : game_test::TakeLog(engine::log::Level::Error))
        ADD_FAILURE() << line;
}

void InteractablesRun::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        run_.Frames(1);
        ListenToEffects();
    }
}

void InteractablesRun::ListenToEffects() {
    SoundManager* sound = SoundManager::Instance.Get();
    if (!sound) return;
    std::vector<engine::AudioChannel*> channels = {sound->sfxAudioSource1.Get(), sound->sfxAudioSource2.Get(),
                                                   sound->sfxAudioSource3.Get()};
    // New entries start with an empty name, so a clip already playing at the first sample counts
    // as heard.
    lastClips_.resize(channels.size());
    lastTimes_.resize(channels.size(), 0.0f);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        engine::AudioChannel* channel = channels[i];
        if (!channel || !channel->IsPlaying() || !channel->clip) {
            // Forgetting the name makes the same clip count as new when it next plays, whatever
            // its playback time.
            lastClips_[i].clear();
            continue;
        }
        // A channel that plays another clip, or started its clip again, was given a new effect.
        float time = channel->PlaybackTime();
        // For the same clip, going from 0.50 s to 0.52 s is one effect still running, while 0.50 s
        // to 0.02 s is a restart and is logged again.
        if (channel->clip.Name() != lastClips_[i] || time < lastTimes_[i])
            heard_.push_back(channel->clip.Name());
        lastClips_[i] = channel->clip.Name();
        lastTimes_[i] = time;
    }
}

std::vector<std::string> InteractablesRun::TakeHeard() {
    // Only the log is emptied; the last names and times stay, so a clip still playing is not
    // reported twice.
    return std::exchange(heard_, {});
}

RecordingQuest& InteractablesRun::Quest(int index) {
    return *Find("/Quests/Quest " + std::to_string(index)).GetComponent<RecordingQuest>();
}

HandShot& InteractablesRun::BlueLauncher() {
    return *Find("/Player/Main Camera/Blue Launcher").GetComponent<HandShot>();
}

HandShot& InteractablesRun::RedLauncher() {
    return *Find("/Player/Main Camera/Red Launcher").GetComponent<HandShot>();
}

StretchHand& InteractablesRun::Hands() {
    return *Player().GetComponent<StretchHand>();
}

void InteractablesRun::Touch(const std::string& path) {
    engine::Vec3 target = Find(path).Position();
    Player().SetPosition({target.x, 0.0f, target.z});
    Frames(2);
}

void InteractablesRun::HideHands() {
    BlueLauncher().Object().SetActive(false);
    RedLauncher().Object().SetActive(false);
    Frames(1);
}

void InteractablesRun::StepAway() {
    Player().SetPosition({0, 0, 0});
    Frames(2);
}

void InteractablesRun::Turn(float degrees) {
    Drive("look " + std::to_string(degrees / MyPlayer::kLookSensitivity) + " 0");
    Frames(1);
}

void InteractablesRun::Shoot(const char* button, HandShot& launcher) {
    Drive(std::string("press ") + button);
    Frames(1);
    EXPECT_TRUE(launcher.IsShot()) << button;
    // The limit counts frames: 50 is one second at the 0.02 s step and less at shorter frame
    // times.
    EXPECT_GT(FramesUntil([&] { return launcher.CanShoot(); }, 50), 0) << button << " never arrived";
}

}  // namespace interactables_test
