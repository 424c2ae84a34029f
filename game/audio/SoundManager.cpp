#include "game/audio/SoundManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"

namespace {

struct SoundEvents {
    engine::Event<engine::Haptics::Strength> onVibrate;
    SoundManager::EffectPlayedEvent onEffectPlayed;
    SoundManager::CueHeardEvent onCueHeard;
};

const engine::Asset<engine::AudioClip>& ClipAt(const std::vector<engine::Asset<engine::AudioClip>>& clips,
                                               AudioKey audioKey) {
    // The designer fills both lists in AudioKey order; a key past the end is the caller's fault
    // and fails the call like any broken scene reference.
    return clips.at(static_cast<std::size_t>(audioKey));
}

}  // namespace

engine::Event<engine::Haptics::Strength>& SoundManager::OnVibrate(engine::World& world) {
    return world.State<SoundEvents>().onVibrate;
}

SoundManager::EffectPlayedEvent& SoundManager::OnEffectPlayed(engine::World& world) {
    return world.State<SoundEvents>().onEffectPlayed;
}

SoundManager::CueHeardEvent& SoundManager::OnCueHeard(engine::World& world) {
    return world.State<SoundEvents>().onCueHeard;
}

bool SoundManager::EffectsAllowed() {
    return Instance != nullptr && Instance->isSFXOn;
}

void SoundManager::OnCreate() {
    PersistentSingleton<SoundManager>::OnCreate();
    // A duplicate carries on with its set-up after the base step has doomed it; its object is
    // only removed at the end of the frame, and its channels with it.
    bgAudioSource->SetLoop(true);
    sfxAudioSource1->SetLoop(false);
    sfxAudioSource2->SetLoop(false);
    sfxAudioSource3->SetLoop(false);
    sfxAudioSource4->SetLoop(true);
    isLoopingSFX = false;
    InitRestrictSetting();
}

void SoundManager::InitRestrictSetting() {
    SettingData& settings = *GameDataManager::Instance->settingData;
    isBGMOn = settings.Get_SettingData(SettingType::BGMusic);
    isSFXOn = settings.Get_SettingData(SettingType::SFXSound);
    isVibrateOn = settings.Get_SettingData(SettingType::Vibrate);
    // Music already playing is left alone, whatever it plays: re-applying the switches must not
    // restart a chapter's tension music.
    if (isBGMOn && !bgAudioSource->IsPlaying()) Play_BGAudio(AudioKey::Bg_Normal);
    if (!isBGMOn && bgAudioSource->IsPlaying()) bgAudioSource->Stop();
}

void SoundManager::Play_BGAudio(AudioKey audioKey) {
    if (!isBGMOn) return;
    bgAudioSource->SetClip(ClipAt(bgClips, audioKey));
    bgAudioSource->Play();
}

void SoundManager::Stop_BGAudio() {
    bgAudioSource->Stop();
}

void SoundManager::Play_SFXAudio(AudioKey audioKey, std::optional<engine::Vec3> source) {
    if (!isSFXOn) return;
    // Effects are short; when all three channels are busy one more is not missed, so it is dropped.
    for (engine::Ref<engine::AudioChannel>* channel :
         {&sfxAudioSource1, &sfxAudioSource2, &sfxAudioSource3}) {
        if ((*channel)->IsPlaying()) continue;
        const engine::Asset<engine::AudioClip>& clip = ClipAt(sfxClips, audioKey);
        (*channel)->SetClip(clip);
        (*channel)->Play();
        OnEffectPlayed(GetWorld()).Raise(audioKey, source, clip ? clip->Length() : 0.0f);
        return;
    }
}

void SoundManager::Play_SFXAudio(AudioKey audioKey, int loopTime, std::optional<engine::Vec3> source) {
    if (!isSFXOn || isLoopingSFX) return;
    // The key is checked here, so a bad one fails the call and never leaves the loop flag set.
    const engine::Asset<engine::AudioClip>& clip = ClipAt(sfxClips, audioKey);
    GetWorld().Sequences().Start(LoopEffect(clip, loopTime), this);
    OnEffectPlayed(GetWorld())
        .Raise(audioKey, source, (clip ? clip->Length() : 0.0f) * static_cast<float>(loopTime));
}

engine::Sequence SoundManager::LoopEffect(engine::Asset<engine::AudioClip> clip, int loopTime) {
    isLoopingSFX = true;
    float length = clip ? clip->Length() : 0.0f;
    sfxAudioSource4->SetClip(clip);
    sfxAudioSource4->Play();
    // Scaled time: a footstep loop keeps sounding while the game stands still behind a panel.
    co_await engine::WaitSeconds{length * static_cast<float>(loopTime)};
    sfxAudioSource4->Stop();
    isLoopingSFX = false;
}

void SoundManager::ToggleSound() {
    isSFXOn = !isSFXOn;
    SaveSettingData(SettingType::SFXSound, isSFXOn);
}

void SoundManager::ToggleMusic() {
    isBGMOn = !isBGMOn;
    SaveSettingData(SettingType::BGMusic, isBGMOn);
}

void SoundManager::SaveSettingData(SettingType type, bool isEnable) {
    GameDataManager::Instance->settingData->Set_SettingData(type, isEnable);
    InitRestrictSetting();
}

engine::Haptics::Strength SoundManager::StrengthOf(VibrationType vibeType) {
    switch (vibeType) {
        case VibrationType::medium:
            return engine::Haptics::Strength::Medium;
        case VibrationType::heavy:
            return engine::Haptics::Strength::Heavy;
        case VibrationType::light:
        default:
            return engine::Haptics::Strength::Light;
    }
}

void SoundManager::Play_Vibrate(VibrationType vibeType) {
    if (!isVibrateOn) return;
    engine::Haptics::Strength strength = StrengthOf(vibeType);
    if (engine::Haptics* haptics = GetWorld().TryService<engine::Haptics>()) haptics->Pulse(strength);
    OnVibrate(GetWorld()).Raise(strength);
}

void SoundManager::PlayMusic(AudioKey audioKey) {
    if (Instance != nullptr) Instance->Play_BGAudio(audioKey);
}

void SoundManager::Play(AudioKey audioKey, std::optional<engine::Vec3> source) {
    if (Instance != nullptr) Instance->Play_SFXAudio(audioKey, source);
}

void SoundManager::PlayLoop(AudioKey audioKey, int loopTime, std::optional<engine::Vec3> source) {
    if (Instance != nullptr) Instance->Play_SFXAudio(audioKey, loopTime, source);
}

void SoundManager::Vibrate(VibrationType vibeType) {
    if (Instance != nullptr) Instance->Play_Vibrate(vibeType);
}

void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& type) {
    type.Base<engine::Component>()
        .Field("bgAudioSource", &SoundManager::bgAudioSource)
        .Field("sfxAudioSource1", &SoundManager::sfxAudioSource1)
        .Field("sfxAudioSource2", &SoundManager::sfxAudioSource2)
        .Field("sfxAudioSource3", &SoundManager::sfxAudioSource3)
        .Field("sfxAudioSource4", &SoundManager::sfxAudioSource4)
        .Field("bgClips", &SoundManager::bgClips)
        .Field("sfxClips", &SoundManager::sfxClips)
        // Run-time copies of the switches: readable, not set by the designer.
        .Field("isBGMOn", &SoundManager::isBGMOn, 0)
        .Field("isSFXOn", &SoundManager::isSFXOn, 0)
        .Field("isVibrateOn", &SoundManager::isVibrateOn, 0)
        .Property("isLoopingSFX", &SoundManager::IsLoopingSFX)
        .Operation("Play_BGAudio", &SoundManager::Play_BGAudio)
        .Operation("Stop_BGAudio", &SoundManager::Stop_BGAudio)
        .Operation("Play_SFXAudio", &SoundManager::PlayEffectUnplaced)
        .Operation("Play_SFXAudio", &SoundManager::PlayEffectLoopUnplaced)
        .Operation("ToggleSound", &SoundManager::ToggleSound)
        .Operation("ToggleMusic", &SoundManager::ToggleMusic)
        .Operation("SaveSettingData", &SoundManager::SaveSettingData)
        .Operation("Play_Vibrate", &SoundManager::Play_Vibrate);
}

CLASPRIG_GAME_TYPE(SoundManager);
