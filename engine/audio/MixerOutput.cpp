// The sound device through SDL_mixer: every engine channel slot is the mixer channel of the
// same number, and every clip is converted once to the device's format.

#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr int kRequestedRate = 44100;
constexpr int kRequestedChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz

// SDL_mixer keeps global state, so only one device may be open at a time.
bool g_mixerOpen = false;

int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerOutput final : public AudioOutput {
  public:
    MixerOutput(int rate, Uint16 format, int channels) : rate_(rate), format_(format), channels_(channels) {
        g_mixerOpen = true;
    }

    ~MixerOutput() override {
        Mix_HaltChannel(-1);
        for (auto& [key, converted] : chunks_)
            Mix_FreeChunk(converted.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_mixerOpen = false;
    }

    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // Converting a music clip takes milliseconds, a visible hitch in the middle of play, so it is
    // done when the clip loads.
    void Prepare(const ClipHandle& clip) override { ChunkFor(clip); }

    void SlotCountChanged(std::uint32_t slotCount) override {
        int allocated = Mix_AllocateChannels(-1);
        if (static_cast<int>(slotCount) > allocated) {
            // Grow in steps so creating channels one by one does not reallocate every time.
            Mix_AllocateChannels(static_cast<int>((slotCount + 7) / 8 * 8));
        }
    }

    void Start(std::uint32_t slot, const ClipHandle& clip, bool loop, float volume) override {
        Mix_HaltChannel(static_cast<int>(slot));
        Mix_Chunk* chunk = ChunkFor(clip);
        if (chunk == nullptr) return;
        Mix_Volume(static_cast<int>(slot), ToMixerVolume(volume));
        if (Mix_PlayChannel(static_cast<int>(slot), chunk, loop ? -1 : 0) < 0) {
            log::Error("Audio: the mixer cannot play clip '{}': {}", clip->Name(), Mix_GetError());
        }
    }

    void Stop(std::uint32_t slot) override { Mix_HaltChannel(static_cast<int>(slot)); }

    void SetVolume(std::uint32_t slot, float volume) override {
        Mix_Volume(static_cast<int>(slot), ToMixerVolume(volume));
    }

    void LoopWrapped(std::uint32_t slot, const ClipHandle& clip, float volume) override {
        if (Mix_Playing(static_cast<int>(slot)) == 0) Start(slot, clip, true, volume);
    }

    bool IsSilent() const override { return false; }

    void SetPaused(bool paused) override {
        if (paused) {
            Mix_Pause(-1);
        } else {
            Mix_Resume(-1);
        }
    }

  private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes;  // owned here; the chunk only points at them
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const ClipHandle& clip) {
        if (!clip || clip->FrameCount() == 0) return nullptr;
        if (auto found = chunks_.find(clip.get()); found != chunks_.end()) {
            if (found->second.clip.lock() == clip) return found->second.chunk;
            Release(found);  // an earlier clip that lived at the same address
        }
        PruneReleasedClips();

        SDL_AudioCVT convert{};
        int built = SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()),
                                      clip->SampleRate(), format_, static_cast<Uint8>(channels_), rate_);
        if (built < 0) {
            log::Error("Audio: clip '{}' cannot be converted for the sound device: {}", clip->Name(),
                       SDL_GetError());
            return nullptr;
        }
        auto samples = clip->Samples();
        std::size_t sourceBytes = samples.size_bytes();
        Converted converted{clip, std::vector<Uint8>(sourceBytes * std::max(convert.len_mult, 1)), nullptr};
        std::memcpy(converted.bytes.data(), samples.data(), sourceBytes);
        std::size_t convertedBytes = sourceBytes;
        if (built == 1) {
            convert.buf = converted.bytes.data();
            convert.len = static_cast<int>(sourceBytes);
            if (SDL_ConvertAudio(&convert) < 0) {
                log::Error("Audio: clip '{}' cannot be converted for the sound device: {}", clip->Name(),
                           SDL_GetError());
                return nullptr;
            }
            convertedBytes = static_cast<std::size_t>(convert.len_cvt);
        }
        converted.bytes.resize(convertedBytes);
        converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(convertedBytes));
        if (converted.chunk == nullptr) {
            log::Error("Audio: the mixer refuses clip '{}': {}", clip->Name(), Mix_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = converted.chunk;
        chunks_.emplace(clip.get(), std::move(converted));
        return chunk;
    }

    // A released clip is on no channel any more (a channel holds its clip while it plays), so its
    // chunk can go.
    void PruneReleasedClips() {
        for (auto it = chunks_.begin(); it != chunks_.end();) {
            if (it->second.clip.expired()) {
                Mix_FreeChunk(it->second.chunk);
                it = chunks_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Release(std::unordered_map<const AudioClip*, Converted>::iterator it) {
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }

    int rate_;
    Uint16 format_;
    int channels_;
    std::unordered_map<const AudioClip*, Converted> chunks_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenMixerOutput(std::string& reason) {
    if (g_mixerOpen) {
        reason = "a sound device is already open in this process";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = fmt::format("SDL audio does not start ({})", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudioDevice(kRequestedRate, AUDIO_S16SYS, kRequestedChannels, kChunkFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        reason = fmt::format("no sound device opens ({})", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    log::Info("Audio: sound device open on driver '{}' at {} Hz, {} channel(s)", driver ? driver : "?", rate,
              channels);
    return std::make_unique<MixerOutput>(rate, format, channels);
}

}  // namespace engine
