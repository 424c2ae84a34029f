#include "engine/audio/AudioChannel.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The device shares clips by handle; an asset reference shares them too but does not hand its
// pointer out, so the handle keeps a copy of the reference alive for as long as it is held.
ClipHandle HandleOf(const Asset<AudioClip>& asset) {
    if (!asset) return nullptr;
    auto holder = std::make_shared<const Asset<AudioClip>>(asset);
    return ClipHandle(holder, holder->Get());
}

}  // namespace

AudioChannel::~AudioChannel() {
    Release();
}

AudioDevice* AudioChannel::LiveDevice() const {
    // A run tears its world down after its device, so a channel may outlive the device that
    // made it; then there is nothing left to release.
    return device_ != nullptr && device_ == GetWorld().TryService<AudioDevice>() ? device_ : nullptr;
}

AudioDevice* AudioChannel::EnsureChannel() {
    if (AudioDevice* device = LiveDevice(); device != nullptr && device->IsAlive(channel_)) return device;
    AudioDevice* device = GetWorld().TryService<AudioDevice>();
    if (device == nullptr) {
        if (!warnedNoDevice_) {
            warnedNoDevice_ = true;
            log::Error("AudioChannel on '{}': no audio device is open; it stays silent", Object().Name());
        }
        return nullptr;
    }
    device_ = device;
    channel_ = device->CreateChannel();
    ApplyFields(*device);
    return device;
}

void AudioChannel::Release() {
    if (AudioDevice* device = LiveDevice(); device != nullptr && device->IsAlive(channel_))
        device->DestroyChannel(channel_);
    device_ = nullptr;
    channel_ = {};
}

void AudioChannel::ApplyFields(AudioDevice& device) {
    device.SetClip(channel_, HandleOf(clip));
    device.SetLoop(channel_, loop);
    device.SetVolume(channel_, volume);
}

void AudioChannel::Play() {
    AudioDevice* device = EnsureChannel();
    if (device == nullptr) return;
    // The designer fields may have been written since the last play (scene tools, the driver).
    if (device->GetClip(channel_).get() != clip.Get()) device->SetClip(channel_, HandleOf(clip));
    device->SetLoop(channel_, loop);
    device->SetVolume(channel_, volume);
    device->Play(channel_);
}

void AudioChannel::Stop() {
    if (AudioDevice* device = LiveDevice(); device != nullptr && device->IsAlive(channel_))
        device->Stop(channel_);
}

bool AudioChannel::IsPlaying() const {
    AudioDevice* device = LiveDevice();
    return device != nullptr && device->IsPlaying(channel_);
}

float AudioChannel::PlaybackTime() const {
    AudioDevice* device = LiveDevice();
    return device != nullptr ? device->GetTime(channel_) : 0.0f;
}

void AudioChannel::SetClip(Asset<AudioClip> newClip) {
    clip = std::move(newClip);
    if (AudioDevice* device = EnsureChannel()) device->SetClip(channel_, HandleOf(clip));
}

void AudioChannel::SetLoop(bool shouldLoop) {
    loop = shouldLoop;
    if (AudioDevice* device = EnsureChannel()) device->SetLoop(channel_, loop);
}

void AudioChannel::SetVolume(float newVolume) {
    if (AudioDevice* device = EnsureChannel()) {
        device->SetVolume(channel_, newVolume);
        volume = device->GetVolume(channel_);  // clamped the way the device hears it
    } else {
        volume = newVolume;
    }
}

void AudioChannel::OnCreate() {
    EnsureChannel();
}

void AudioChannel::OnActivate() {
    if (playOnActivate) Play();
}

void AudioChannel::OnDeactivate() {
    // A sound belongs to its object: switched off with it, not left running unseen.
    Stop();
}

void AudioChannel::OnDestroyed() {
    Release();
}

void AudioChannel::Reflect(TypeBuilder<AudioChannel>& type) {
    type.Base<Component>()
        .Field("clip", &AudioChannel::clip)
        .Field("loop", &AudioChannel::loop)
        .Field("volume", &AudioChannel::volume)
        .Field("playOnActivate", &AudioChannel::playOnActivate)
        .Operation("Play", &AudioChannel::Play)
        .Operation("Stop", &AudioChannel::Stop)
        .Operation("IsPlaying", &AudioChannel::IsPlaying)
        .Operation("PlaybackTime", &AudioChannel::PlaybackTime);
}

void RegisterAudioTypes() {
    Register<AudioClip>("AudioClip");
    Register<AudioChannel>("AudioChannel");
}

}  // namespace engine
