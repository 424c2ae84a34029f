// What the audio layer costs per frame, per clip load and per first play on the mixer.

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path kAudioFolder = std::filesystem::path(CLASPRIG_CONTENT_DIR) / "audio";

// The per-frame clock step with many looping channels playing.
void BM_AdvancePlayingChannels(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    auto device = engine::AudioDevice::Open(true);
    engine::ClipHandle clip = device->LoadNamedClip(kAudioFolder, "Grimble_Foostep");
    for (int i = 0; i < state.range(0); ++i) {
        engine::ChannelId channel = device->CreateChannel();
        device->SetClip(channel, clip);
        device->SetLoop(channel, true);
        device->Play(channel);
    }
    for (auto _ : state)
        device->Advance(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvancePlayingChannels)->Arg(5)->Arg(64)->Arg(1024);

// Reading and decoding a clip file (the handle is dropped, so nothing is cached).
void BM_LoadClip(benchmark::State& state, const char* name) {
    engine::log::SetEchoToStderr(false);
    auto device = engine::AudioDevice::Open(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(device->LoadNamedClip(kAudioFolder, name));
}
BENCHMARK_CAPTURE(BM_LoadClip, music_6_4s, "Bg_Normal");
BENCHMARK_CAPTURE(BM_LoadClip, effect_0_12s, "PasswordTap");

// Loading all fifteen game clips, as the sound manager does at start.
void BM_LoadAllGameClips(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    auto device = engine::AudioDevice::Open(true);
    const char* names[] = {"Bg_High",      "Bg_Normal",       "Alert",          "Brick_Rolling",
                           "Door_Open",    "Clasprig_On",     "Clasprig_Shoot", "HandHit_Touch",
                           "HandHit_Hold", "Grimble_Foostep", "Grimble_Growl",  "Mace_Hit",
                           "PasswordTap",  "PasswordWrong",   "Switch"};
    for (auto _ : state) {
        for (const char* name : names)
            benchmark::DoNotOptimize(device->LoadNamedClip(kAudioFolder, name));
    }
}
BENCHMARK(BM_LoadAllGameClips)->Unit(benchmark::kMillisecond);

// Play on the mixer (dummy driver). A loaded clip was converted to the device format when it
// loaded; a clip the device has not seen is converted on its first play.
void BM_MixerPlay(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = engine::AudioDevice::Open(false);
    if (device->IsSilent()) {
        state.SkipWithError("no mixer");
        return;
    }
    bool firstPlay = state.range(0) != 0;
    engine::ClipHandle loaded = device->LoadNamedClip(kAudioFolder, "Bg_Normal");
    engine::ChannelId channel = device->CreateChannel();
    for (auto _ : state) {
        // A copy is a new clip to the mixer, so it is converted again.
        engine::ClipHandle clip = firstPlay ? std::make_shared<const engine::AudioClip>(*loaded) : loaded;
        device->SetClip(channel, clip);
        device->Play(channel);
    }
    state.SetLabel(firstPlay ? "clip made outside LoadClip: converts 6.4 s" : "loaded clip");
}
BENCHMARK(BM_MixerPlay)->Arg(1)->Arg(0);

// Loading for the mixer includes the conversion to the device format.
void BM_MixerLoadClip(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = engine::AudioDevice::Open(false);
    if (device->IsSilent()) {
        state.SkipWithError("no mixer");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(device->LoadNamedClip(kAudioFolder, "Bg_Normal"));
}
BENCHMARK(BM_MixerLoadClip)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
