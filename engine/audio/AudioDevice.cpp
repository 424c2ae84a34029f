/*
 * Keeps a table of channel slots, each with its own clock, and drives an output that only makes
 * the sound. Callers hold ids of slot and generation; the channel calls resolve them through Find,
 * change the slot's record and tell the output where the sound itself is affected. Advance moves
 * the clocks and decides when a clip ends, so the playing state never waits on the output. Loaded
 * clips are remembered by weak reference, which shares a clip while somebody holds it without
 * keeping it alive.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/core/Log.h"

#include <cmath>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Frame times add up in floating point; a clock this close to the end of its clip has reached
// it, so a clip of 0.8 s ends after 8 frames of 0.1 s and not on a ninth.
constexpr double kEndTolerance = 1e-6;

// Worked out in double rather than taken from the clip's float Length: at 100 s neighbouring
// floats lie about 0.0000076 apart, more than kEndTolerance.
double ClipSeconds(const ClipHandle& clip) {
    if (!clip || clip->SampleRate() <= 0) return 0.0;
    return static_cast<double>(clip->FrameCount()) / clip->SampleRate();
}

// Different spellings of one path, such as "a/../b.wav" and "b.wav", should meet in one cache
// entry. If the path cannot be resolved it serves as given, and the worst outcome is a second copy
// of the clip.
std::string CacheKey(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    return (error ? file : canonical).string();
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(bool headless, bool muted) {
    if (headless || muted) {
        log::Info("Audio: silent device ({})", headless ? "headless run" : "muted");
        // The constructor is private, so make_unique cannot reach it.
        return std::unique_ptr<AudioDevice>(new AudioDevice(std::make_unique<SilentOutput>()));
    }
    std::string reason;
    std::unique_ptr<AudioOutput> mixer = OpenMixerOutput(reason);
    if (!mixer) {
        log::Info("Audio: silent device, {}", reason);
        return std::unique_ptr<AudioDevice>(new AudioDevice(std::make_unique<SilentOutput>()));
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(mixer)));
}

AudioDevice::AudioDevice(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

// Defined here, where AudioOutput is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
AudioDevice::~AudioDevice() = default;

void AudioDevice::SetPaused(bool paused) {
    output_->SetPaused(paused);
}

bool AudioDevice::IsSilent() const {
    return output_->IsSilent();
}

ClipHandle AudioDevice::LoadClip(const std::filesystem::path& file) {
    std::string key = CacheKey(file);
    if (auto found = loadedClips_.find(key); found != loadedClips_.end()) {
        if (ClipHandle alive = found->second.lock()) return alive;
    }
    // Each miss sweeps out entries whose clips are gone, so the map does not grow with every file
    // ever loaded.
    std::erase_if(loadedClips_, [](const auto& entry) { return entry.second.expired(); });

    std::string name = file.stem().string();
    DecodeResult decoded = DecodeSoundFile(file);
    if (!decoded.sound) {
        log::Error("Audio: cannot load clip '{}': {}; it plays as silence", file.string(), decoded.error);
        // The silent clip is not cached, so a later load of the same path tries the file again.
        return AudioClip::Silence(std::move(name));
    }
    auto clip = std::make_shared<const AudioClip>(std::move(name), decoded.sound->sampleRate,
                                                  decoded.sound->channels, std::move(decoded.sound->samples));
    loadedClips_[key] = clip;
    output_->Prepare(clip);
    return clip;
}

ClipHandle AudioDevice::LoadNamedClip(const std::filesystem::path& folder, std::string_view name) {
    for (const char* extension : {".wav", ".ogg"}) {
        std::filesystem::path file = folder / (std::string(name) + extension);
        std::error_code error;
        // With an error code, a failed check counts as not found instead of throwing. When both
        // files exist the .wav wins.
        if (std::filesystem::exists(file, error)) return LoadClip(file);
    }
    log::Error("Audio: no clip '{}' in '{}' (looked for .wav and .ogg); it plays as silence", name,
               folder.string());
    return AudioClip::Silence(std::string(name));
}

ChannelId AudioDevice::CreateChannel() {
    std::uint32_t slot = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(channels_.size());
        channels_.emplace_back();
        output_->SlotCountChanged(static_cast<std::uint32_t>(channels_.size()));
    }
    Channel& channel = channels_[slot];
    // Read before the reset below wipes it. If slot 3 was last used at generation 1, its next
    // owner gets 2 and an old id {3, 1} no longer matches; a wrap to 0 becomes 1, because 0 marks
    // a null id.
    std::uint32_t generation = channel.generation + 1;
    channel = Channel{};
    channel.generation = generation == 0 ? 1 : generation;
    channel.alive = true;
    return ChannelId{slot, channel.generation};
}

void AudioDevice::DestroyChannel(ChannelId id) {
    Channel* channel = Find(id, "DestroyChannel");
    // A second destroy with the same id ends here, so a slot never enters the free list twice.
    if (channel == nullptr) return;
    Halt(id.index, *channel);
    channel->alive = false;
    channel->clip.reset();
    freeSlots_.push_back(id.index);
}

bool AudioDevice::IsAlive(ChannelId id) const {
    return Find(id) != nullptr;
}

void AudioDevice::SetClip(ChannelId id, ClipHandle clip) {
    Channel* channel = Find(id, "SetClip");
    if (channel == nullptr) return;
    Halt(id.index, *channel);
    channel->clip = std::move(clip);
}

void AudioDevice::SetLoop(ChannelId id, bool loop) {
    // A channel switched from looping to once stops at the end of the pass it is in: the clock
    // halts it there even though the mixer was told to repeat.
    if (Channel* channel = Find(id, "SetLoop")) channel->loop = loop;
}

void AudioDevice::SetVolume(ChannelId id, float volume) {
    Channel* channel = Find(id, "SetVolume");
    if (channel == nullptr) return;
    channel->volume = volume >= 0.0f ? (volume <= 1.0f ? volume : 1.0f) : 0.0f;  // NaN reads as 0
    // A stopped channel only stores the volume; Play hands it to the output.
    if (channel->playing) output_->SetVolume(id.index, channel->volume);
}

void AudioDevice::Play(ChannelId id) {
    Channel* channel = Find(id, "Play");
    if (channel == nullptr) return;
    channel->playing = true;
    channel->time = 0.0;
    // No Stop goes out first, so an output must accept Start on a slot that is already sounding.
    output_->Start(id.index, channel->clip, channel->loop, channel->volume);
}

void AudioDevice::Stop(ChannelId id) {
    if (Channel* channel = Find(id, "Stop")) Halt(id.index, *channel);
}

bool AudioDevice::IsPlaying(ChannelId id) const {
    const Channel* channel = Find(id);
    return channel != nullptr && channel->playing;
}

ClipHandle AudioDevice::GetClip(ChannelId id) const {
    const Channel* channel = Find(id);
    return channel != nullptr ? channel->clip : nullptr;
}

bool AudioDevice::GetLoop(ChannelId id) const {
    const Channel* channel = Find(id);
    return channel != nullptr && channel->loop;
}

float AudioDevice::GetVolume(ChannelId id) const {
    const Channel* channel = Find(id);
    return channel != nullptr ? channel->volume : 0.0f;
}

float AudioDevice::GetTime(ChannelId id) const {
    const Channel* channel = Find(id);
    return channel != nullptr && channel->playing ? static_cast<float>(channel->time) : 0.0f;
}

void AudioDevice::Advance(float unscaledDt) {
    double dt = unscaledDt > 0.0f ? unscaledDt : 0.0;  // a negative or NaN frame time moves nothing
    for (std::uint32_t slot = 0; slot < channels_.size(); ++slot) {
        Channel& channel = channels_[slot];
        if (!channel.alive || !channel.playing) continue;
        double length = ClipSeconds(channel.clip);
        if (length <= 0.0) {  // nothing to repeat either
            Halt(slot, channel);
            continue;
        }
        channel.time += dt;
        if (channel.time + kEndTolerance < length) continue;
        if (!channel.loop) {
            Halt(slot, channel);
            continue;
        }
        // Keeps the overshoot so the loop stays in time: with a 0.8 s clip, 0.75 plus a frame of
        // 0.1 gives 0.85 and wraps to 0.05. A frame spanning several passes still reports one
        // wrap.
        channel.time = std::fmod(channel.time, length);
        // A clock that stopped just short of the end, within the tolerance, is left unchanged by
        // fmod; without this the same end would count again next frame.
        if (channel.time + kEndTolerance >= length) channel.time = 0.0;
        output_->LoopWrapped(slot, channel.clip, channel.volume);
    }
}

AudioDevice::Channel* AudioDevice::Find(ChannelId id, const char* operation) {
    Channel* channel = const_cast<Channel*>(std::as_const(*this).Find(id));
    if (channel == nullptr) log::Error("Audio: {} on a channel that does not exist", operation);
    return channel;
}

const AudioDevice::Channel* AudioDevice::Find(ChannelId id) const {
    // A default id has index 0, which may be a live slot, so the null test matters as much as the
    // bounds test.
    if (id.IsNull() || id.index >= channels_.size()) return nullptr;
    const Channel& channel = channels_[id.index];
    return channel.alive && channel.generation == id.generation ? &channel : nullptr;
}

// The output hears a Stop only for a channel that was playing, so halting twice changes nothing.
void AudioDevice::Halt(std::uint32_t slot, Channel& channel) {
    if (channel.playing) output_->Stop(slot);
    channel.playing = false;
    channel.time = 0.0;
}

}  // namespace engine
