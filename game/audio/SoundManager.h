#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/AudioKey.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/VibrationType.h"
#include "game/data/SettingType.h"

// The one place that plays music, effects and haptic pulses, and that honours the player's
// music, sound and vibration switches. It lives for the whole run, so music and a running
// effect loop carry on across scene loads.
//
// Callers that may run without a manager in their scene (a level opened on its own, tests)
// use the static helpers at the bottom, which do nothing when there is none.
class SoundManager : public PersistentSingleton<SoundManager> {
  public:
    engine::Ref<engine::AudioChannel> bgAudioSource;    // music, looping
    engine::Ref<engine::AudioChannel> sfxAudioSource1;  // one-shot effects: 1, 2, 3 in turn
    engine::Ref<engine::AudioChannel> sfxAudioSource2;
    engine::Ref<engine::AudioChannel> sfxAudioSource3;
    engine::Ref<engine::AudioChannel> sfxAudioSource4;  // the one effect loop
    // In AudioKey order: two music clips, thirteen effects.
    std::vector<engine::Asset<engine::AudioClip>> bgClips;
    std::vector<engine::Asset<engine::AudioClip>> sfxClips;

    // Copies of the stored switches, refreshed on creation and after every change.
    bool isBGMOn = false;
    bool isSFXOn = false;
    bool isVibrateOn = false;

    using EffectPlayedEvent = engine::Event<AudioKey, std::optional<engine::Vec3>, float>;
    // Every pulse sent to the haptics library, so a screen without a rumble motor (and a test)
    // can still tell that the game vibrated. Each world has its own listeners.
    static engine::Event<engine::Haptics::Strength>& OnVibrate(engine::World& world);
    // Every effect that starts sounding: its key, where it comes from (none for a sound without
    // a place in the level) and how long it sounds, so the captions can tell it.
    static EffectPlayedEvent& OnEffectPlayed(engine::World& world);
    // Sounds that do not go through the effect channels (the monster's breath, the heartbeat,
    // the stinger) tell the captions here, by the term that names them.
    using CueHeardEvent = engine::Event<std::string, std::optional<engine::Vec3>, float>;
    static CueHeardEvent& OnCueHeard(engine::World& world);
    // Whether effects may sound now: a manager exists and its sound switch is on.
    static bool EffectsAllowed();

    void OnCreate() override;

    // Restarts the music with this clip; nothing while the music switch is off.
    void Play_BGAudio(AudioKey audioKey);
    void Stop_BGAudio();
    // Once, on the first idle one-shot channel; dropped when all three are busy or sound is off.
    void Play_SFXAudio(AudioKey audioKey, std::optional<engine::Vec3> source = std::nullopt);
    // On the loop channel for `loopTime` lengths of the clip (scaled time); dropped while sound
    // is off or another loop runs.
    void Play_SFXAudio(AudioKey audioKey, int loopTime, std::optional<engine::Vec3> source = std::nullopt);
    void ToggleSound();
    void ToggleMusic();
    void SaveSettingData(SettingType type, bool isEnable);
    void Play_Vibrate(VibrationType vibeType);

    bool IsLoopingSFX() const { return isLoopingSFX; }

    static engine::Haptics::Strength StrengthOf(VibrationType vibeType);

    // Safe from anywhere: each does nothing when no sound manager exists.
    static void PlayMusic(AudioKey audioKey);
    // `source` is where the sound comes from in the level, for the captions' direction.
    static void Play(AudioKey audioKey, std::optional<engine::Vec3> source = std::nullopt);
    static void PlayLoop(AudioKey audioKey, int loopTime, std::optional<engine::Vec3> source = std::nullopt);
    static void Vibrate(VibrationType vibeType);

    static void Reflect(engine::TypeBuilder<SoundManager>& type);

  private:
    void InitRestrictSetting();
    engine::Sequence LoopEffect(engine::Asset<engine::AudioClip> clip, int loopTime);
    // Operations the designer calls carry no source position.
    void PlayEffectUnplaced(AudioKey audioKey) { Play_SFXAudio(audioKey); }
    void PlayEffectLoopUnplaced(AudioKey audioKey, int loopTime) { Play_SFXAudio(audioKey, loopTime); }

    bool isLoopingSFX = false;
};
