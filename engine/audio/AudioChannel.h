#pragma once
// A sound source on a scene object: one channel of the audio device, owned by the component.
// The channel exists from the component's creation until its destruction; the designer fields
// say what it plays and how. Fields written directly take effect with the next Play; the
// setters also change a channel that is playing now.

#include "engine/audio/AudioClip.h"
#include "engine/audio/ChannelId.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

class AudioDevice;

class AudioChannel : public Component {
  public:
    Asset<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0 to 1
    // Starts the clip whenever the object becomes active, as ambient sounds placed in a level do.
    bool playOnActivate = false;

    AudioChannel() = default;
    ~AudioChannel() override;

    // (Re)starts the clip from its beginning.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip while playing (within the current pass of a loop), else 0.
    float PlaybackTime() const;

    // Changing the clip stops the channel, as on the device.
    void SetClip(Asset<AudioClip> newClip);
    void SetLoop(bool shouldLoop);
    void SetVolume(float newVolume);

    // The device channel behind this component; null when no device is open.
    ChannelId Channel() const { return channel_; }

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

    static void Reflect(TypeBuilder<AudioChannel>& type);

  private:
    // Owners set channels up in their own creation step, which may run before this one's (a
    // parent's comes first in scene order), so every operation makes the channel when missing.
    AudioDevice* EnsureChannel();
    // The device still holding our channel, or null when it is gone (the run is ending).
    AudioDevice* LiveDevice() const;
    void Release();
    void ApplyFields(AudioDevice& device);

    AudioDevice* device_ = nullptr;
    ChannelId channel_;
    bool warnedNoDevice_ = false;
};

// The audio component types and the clip asset name, for the scene files.
void RegisterAudioTypes();

}  // namespace engine
