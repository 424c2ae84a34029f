#pragma once
// The game's sound: clips loaded from files and channels that play them. Whether a channel
// is playing follows the engine clock (Advance), never the sound card, so the game behaves the
// same with speakers, on the silent device used headless, and in tests.

#include "engine/audio/AudioClip.h"
#include "engine/audio/ChannelId.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioOutput;

class AudioDevice {
  public:
    // One per process run. Headless, muted, or when no sound device opens, the device is
    // silent; an info line says which it is.
    static std::unique_ptr<AudioDevice> Open(bool headless, bool muted = false);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // A missing or unreadable file logs an error and gives a zero-length silent clip named after
    // the file. Loading a file again while its clip is alive gives the same clip.
    ClipHandle LoadClip(const std::filesystem::path& file);
    // `name`.wav, else `name`.ogg, in `folder`.
    ClipHandle LoadNamedClip(const std::filesystem::path& folder, std::string_view name);

    ChannelId CreateChannel();
    // Stops the channel; its id (and every copy of it) reads as gone from then on.
    void DestroyChannel(ChannelId channel);
    bool IsAlive(ChannelId channel) const;

    // Changing the clip stops the channel; a null clip plays like a zero-length one.
    void SetClip(ChannelId channel, ClipHandle clip);
    void SetLoop(ChannelId channel, bool loop);
    void SetVolume(ChannelId channel, float volume);  // 0 to 1
    // (Re)starts from the beginning of the clip.
    void Play(ChannelId channel);
    void Stop(ChannelId channel);

    bool IsPlaying(ChannelId channel) const;
    ClipHandle GetClip(ChannelId channel) const;
    bool GetLoop(ChannelId channel) const;
    float GetVolume(ChannelId channel) const;
    // Seconds into the clip of a playing channel (within the current pass of a loop), else 0.
    float GetTime(ChannelId channel) const;

    // Once per frame with the frame's unscaled time: audio is real time and does not stop when
    // the game's time scale is 0. A channel that is not looping stops at the end of its clip; a
    // zero-length clip ends on the next call.
    void Advance(float unscaledDt);

    bool IsSilent() const;
    // While paused the sound card holds every channel where it is; the channels' clocks stand
    // still by themselves because nothing advances them while the game is in the background.
    void SetPaused(bool paused);

  private:
    struct Channel {
        std::uint32_t generation = 0;  // bumped when the slot is reused
        bool alive = false;
        ClipHandle clip;
        bool loop = false;
        float volume = 1.0f;
        bool playing = false;
        double time = 0.0;
    };

    explicit AudioDevice(std::unique_ptr<AudioOutput> output);
    Channel* Find(ChannelId channel, const char* operation);
    const Channel* Find(ChannelId channel) const;
    void Halt(std::uint32_t slot, Channel& channel);

    std::unique_ptr<AudioOutput> output_;
    std::vector<Channel> channels_;
    std::vector<std::uint32_t> freeSlots_;
    std::unordered_map<std::string, std::weak_ptr<const AudioClip>> loadedClips_;
};

}  // namespace engine
