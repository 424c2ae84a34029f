// What a sound request costs on the shipped first scene: effects are asked for from trigger
// callbacks and button taps, often several in one frame, so one request must stay cheap.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/audio/SoundManager.h"

namespace {

// A preference store file of the benchmark's own, as a player's game writes to one: every
// switch flip pays for its committed write.
class StoreFile {
  public:
    StoreFile()
        : path_(std::filesystem::temp_directory_path() /
                ("clasprig-sound-bench-" + std::to_string(::getpid()) + ".sqlite3")) {
        Remove();
    }
    ~StoreFile() { Remove(); }
    const std::filesystem::path& Path() const { return path_; }

  private:
    void Remove() {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path_.string() + suffix);
    }
    std::filesystem::path path_;
};

std::unique_ptr<engine::Runtime> BootGame(const std::filesystem::path& prefsFile = {}) {
    engine::log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.contentDir = CLASPRIG_CONTENT_DIR;
    if (!prefsFile.empty()) options.prefsFile = prefsFile;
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

// Flipping the music switch twice: two settings writes to the store file and the music
// restarted.
void BM_ToggleMusicTwice(benchmark::State& state) {
    StoreFile store;
    auto runtime = BootGame(store.Path());
    SoundManager& manager = *SoundManager::Instance;
    for (auto _ : state) {
        manager.ToggleMusic();
        manager.ToggleMusic();
    }
}
BENCHMARK(BM_ToggleMusicTwice);

}  // namespace
BENCHMARK_MAIN();
