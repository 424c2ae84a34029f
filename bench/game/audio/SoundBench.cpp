// What a sound request costs on the shipped first scene: effects are asked for from trigger
// callbacks and button taps, often several in one frame, so one request must stay cheap.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/audio/SoundManager.h"

namespace {

std::unique_ptr<engine::Runtime> BootGame() {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = CLASPRIG_CONTENT_DIR;
    options.registerTypes = game::RegisterGameTypes;
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->Boot();
    runtime->Step(1.0f / 60.0f);
    return runtime;
}

// Four requests a frame: three play, the fourth finds every channel busy and is dropped;
// stopping the channels between rounds keeps every round the same.
void BM_FourEffectsAFrame(benchmark::State& state) {
    auto runtime = BootGame();
    SoundManager& manager = *SoundManager::Instance;
    for (auto _ : state) {
        manager.Play_SFXAudio(AudioKey::Door_Open);
        manager.Play_SFXAudio(AudioKey::Switch);
        manager.Play_SFXAudio(AudioKey::Mace_Hit);
        manager.Play_SFXAudio(AudioKey::Alert);
        manager.sfxAudioSource1->Stop();
        manager.sfxAudioSource2->Stop();
        manager.sfxAudioSource3->Stop();
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_FourEffectsAFrame);

// A loop started and run to its end (one 0.8 s footstep at 0.1 s frames): the sequence, the
// channel and the frame they run in.
void BM_FootstepLoopToItsEnd(benchmark::State& state) {
    auto runtime = BootGame();
    SoundManager& manager = *SoundManager::Instance;
    for (auto _ : state) {
        manager.Play_SFXAudio(AudioKey::Grimble_Foostep, 1);
        while (manager.IsLoopingSFX())
            runtime->Step(0.1f);
    }
}
BENCHMARK(BM_FootstepLoopToItsEnd);

// Flipping the music switch twice: two settings writes to the store and the music restarted.
void BM_ToggleMusicTwice(benchmark::State& state) {
    auto runtime = BootGame();
    SoundManager& manager = *SoundManager::Instance;
    for (auto _ : state) {
        manager.ToggleMusic();
        manager.ToggleMusic();
    }
}
BENCHMARK(BM_ToggleMusicTwice);

}  // namespace
BENCHMARK_MAIN();
