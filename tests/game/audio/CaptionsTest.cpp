// The captions component on the sound manager's real wiring: what a played effect shows, for
// how long, told from the chapter's camera (without one, without a direction), and nothing while
// the setting is off.

#include <gtest/gtest.h>

#include <string>

#include "SoundTestRun.h"
#include "engine/ui/Label.h"
#include "game/chapter/GameManager.h"
#include "game/data/GameDataManager.h"
#include "game/ui/ingame/Captions.h"

namespace {

using sound_test::SoundRun;

struct CaptionRun {
    explicit CaptionRun(bool captionsOn) {
        SettingData& settings = *GameDataManager::Instance->settingData;
        settings.SetCaptionsOn(captionsOn);
        settings.SetLanguage("en");
        engine::SceneObject& object = run.World().CreateObject("Captions");
        label = object.AddComponent<engine::Label>();
        object.AddComponent<Captions>()->text = label;
        run.Frames(1);
    }
    std::string Shown() const { return label->text; }

    SoundRun run;
    engine::Label* label = nullptr;
};

TEST(CaptionsOnScreen, AFootstepLoopShowsForItsWholeLengthWithoutADirectionWhenThereIsNoCamera) {
    CaptionRun captions(true);
    SoundManager::PlayLoop(AudioKey::Grimble_Foostep, 5, engine::Vec3{-2, 0, -3});
    EXPECT_EQ(captions.Shown(), "[footsteps]");
    // Five lengths of a 0.8 s clip: 4 s, that is 200 frames of 1/50 s.
    captions.run.Frames(195);
    EXPECT_EQ(captions.Shown(), "[footsteps]");
    captions.run.Frames(10);
    EXPECT_EQ(captions.Shown(), "");
}

TEST(CaptionsOnScreen, TheChaptersCameraGivesTheDirection) {
    CaptionRun captions(true);
    engine::SceneObject& camera = captions.run.World().CreateObject("Camera");
    camera.SetPosition(engine::Vec3{10, 1, 0});
    camera.SetEulerAngles(engine::Vec3{0, 90, 0});
    captions.run.World().CreateObject("GameManager").AddComponent<GameManager>()->mainCamera = &camera;
    SoundManager::Play(AudioKey::Door_Open, engine::Vec3{6, 0, -2});
    EXPECT_EQ(captions.Shown(), "[door opens \u2014 behind you, right]");
}

TEST(CaptionsOnScreen, TheSettingOffShowsNothing) {
    CaptionRun captions(false);
    SoundManager::Play(AudioKey::Alert);
    SoundManager::PlayLoop(AudioKey::Grimble_Growl, 3);
    EXPECT_EQ(captions.Shown(), "");
    captions.run.Frames(1);
    EXPECT_EQ(captions.Shown(), "");
}

TEST(CaptionsOnScreen, ThreeCuesAtOnceLeaveTheNewestTwo) {
    CaptionRun captions(true);
    SoundManager::Play(AudioKey::Alert);
    SoundManager::Play(AudioKey::Door_Open);
    SoundManager::PlayLoop(AudioKey::Grimble_Growl, 3);
    EXPECT_EQ(captions.Shown(), "[door opens]\n[growl]");
}

}  // namespace
