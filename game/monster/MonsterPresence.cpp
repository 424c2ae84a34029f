#include "game/monster/MonsterPresence.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/audio/SoundManager.h"
#include "game/core/TypeRegistration.h"

namespace {

// A sound quieter than this is not heard, so it gets no caption.
constexpr float kHeardVolume = 0.05f;
// The loudest the breath and the heartbeat get: under the one-shot cues (the stinger, the
// catch's roar), which must still stand out over them.
constexpr float kBreathLoudest = 0.6f;
constexpr float kHeartbeatLoudest = 0.7f;
// How long one telling of a continuous sound's caption lasts; it is told again while heard.
constexpr float kCaptionSeconds = 2.4f;

}  // namespace

float MonsterPresence::BreathVolumeAt(float distance) const {
    if (hearingDistance <= 0.0f) return 0.0f;
    const float nearness = std::clamp(1.0f - distance / hearingDistance, 0.0f, 1.0f);
    // Squared: the breath stays faint far off and swells fast over the last few metres.
    return kBreathLoudest * nearness * nearness;
}

float MonsterPresence::HeartbeatVolumeAt(float distance) const {
    if (closeDistance <= 0.0f || distance >= closeDistance) return 0.0f;
    return kHeartbeatLoudest * (0.5f + 0.5f * (1.0f - distance / closeDistance));
}

bool MonsterPresence::Hunting() const {
    return grimble != nullptr && grimble->IsActiveAndEnabled() && !grimble->HoldsStill() &&
           grimble->player != nullptr;
}

void MonsterPresence::OnFrame() {
    // A game standing still is a held breath: nothing changes until it runs again, so a hunt
    // that goes on afterwards is not heard setting off a second time.
    if (GetWorld().GetTime().timeScale <= 0.0f) {
        Silence();
        return;
    }
    const bool hunting = Hunting();
    const bool setOff = hunting && !wasHunting_;
    wasHunting_ = hunting;
    if (!hunting || !SoundManager::EffectsAllowed()) {
        Silence();
        sawPlayer_ = false;
        return;
    }
    StingOnSighting(setOff);
    const float distance = engine::Distance(Object().Position(), grimble->player->Position());
    if (breathSource != nullptr)
        Sound(*breathSource, BreathVolumeAt(distance), "caption_breathing", breathToldUntil_);
    if (heartbeatSource != nullptr)
        Sound(*heartbeatSource, HeartbeatVolumeAt(distance), "caption_heartbeat", heartbeatToldUntil_);
}

void MonsterPresence::StingOnSighting(bool setOff) {
    const bool sees = grimble->SeesPlayer();
    const bool sighting = setOff || (sees && !sawPlayer_);
    sawPlayer_ = sees;
    const double now = GetWorld().GetTime().time;
    // A hunt that begins always stings; catching sight again waits out the cooldown.
    if (!sighting || stingerSource == nullptr || (!setOff && now < stingerQuietUntil_)) return;
    stingerQuietUntil_ = now + kStingerCooldownSeconds;
    stingerSource->SetLoop(false);
    stingerSource->Play();
    const float length = stingerSource->clip ? stingerSource->clip->Length() : 0.0f;
    SoundManager::OnCueHeard(GetWorld()).Raise("caption_stinger", Object().Position(), length);
}

void MonsterPresence::Sound(engine::AudioChannel& channel, float volume, const char* captionTerm,
                            double& toldUntil) {
    if (volume <= 0.0f) {
        if (channel.IsPlaying()) channel.Stop();
        return;
    }
    channel.SetVolume(volume);
    if (!channel.IsPlaying()) {
        channel.SetLoop(true);
        channel.Play();
    }
    const double now = GetWorld().GetTime().time;
    if (volume >= kHeardVolume && now >= toldUntil) {
        toldUntil = now + kCaptionSeconds;
        // The heartbeat is the player's own: it has no place in the level.
        const bool placed = &channel != heartbeatSource.Get();
        SoundManager::OnCueHeard(GetWorld())
            .Raise(captionTerm, placed ? std::optional<engine::Vec3>(Object().Position()) : std::nullopt,
                   kCaptionSeconds);
    }
}

void MonsterPresence::Silence() {
    for (engine::Ref<engine::AudioChannel>* channel : {&breathSource, &heartbeatSource})
        if (*channel != nullptr && (*channel)->IsPlaying()) (*channel)->Stop();
    breathToldUntil_ = heartbeatToldUntil_ = 0;
}

void MonsterPresence::OnDeactivate() {
    Silence();
    wasHunting_ = sawPlayer_ = false;
}

void MonsterPresence::Reflect(engine::TypeBuilder<MonsterPresence>& type) {
    type.Base<engine::Component>()
        .Field("grimble", &MonsterPresence::grimble)
        .Field("breathSource", &MonsterPresence::breathSource)
        .Field("heartbeatSource", &MonsterPresence::heartbeatSource)
        .Field("stingerSource", &MonsterPresence::stingerSource)
        .Field("hearingDistance", &MonsterPresence::hearingDistance)
        .Field("closeDistance", &MonsterPresence::closeDistance)
        .Operation("BreathVolumeAt", &MonsterPresence::BreathVolumeAt)
        .Operation("HeartbeatVolumeAt", &MonsterPresence::HeartbeatVolumeAt);
}

CLASPRIG_GAME_TYPE(MonsterPresence);
