#pragma once

#include "engine/audio/AudioChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/monster/Grimble.h"

// What a player hears of the monster while it hunts: its breathing, louder the nearer it is; a
// heartbeat once it is close; a stinger the moment it sets off after them, and whenever it
// catches sight of them again once the stinger's cooldown is over. Each sound has its
// own channel on the monster and tells the captions while it is heard. Silent while the monster
// is out of play (disabled by the chapter script) and while the sound switch is off; the breath
// and the heartbeat hold their peace while the game stands still (the revive panel, the pause
// menu) and come back with it.
class MonsterPresence : public engine::Component {
  public:
    engine::Ref<Grimble> grimble;
    engine::Ref<engine::AudioChannel> breathSource;     // looping
    engine::Ref<engine::AudioChannel> heartbeatSource;  // looping
    engine::Ref<engine::AudioChannel> stingerSource;    // once
    // Farther than this the breathing is not heard; at the player it is at full volume.
    float hearingDistance = 16.0f;
    // Nearer than this the player's heart pounds.
    float closeDistance = 6.0f;
    // Scaled seconds after a stinger in which catching sight of the player again plays none.
    static constexpr float kStingerCooldownSeconds = 8.0f;

    void OnFrame() override;
    void OnDeactivate() override;

    // The breathing's volume at `distance` metres: 0 beyond the hearing distance, rising to its
    // loudest at the player's side.
    float BreathVolumeAt(float distance) const;
    // The heartbeat's volume at `distance` metres: 0 beyond the close distance.
    float HeartbeatVolumeAt(float distance) const;

    static void Reflect(engine::TypeBuilder<MonsterPresence>& type);

  private:
    bool Hunting() const;
    void Sound(engine::AudioChannel& channel, float volume, const char* captionTerm, double& toldUntil);
    void Silence();
    void StingOnSighting(bool setOff);

    bool wasHunting_ = false;
    bool sawPlayer_ = false;
    double stingerQuietUntil_ = 0;  // scaled time
    // Scaled time up to which each continuous sound's caption is already showing.
    double breathToldUntil_ = 0;
    double heartbeatToldUntil_ = 0;
};
