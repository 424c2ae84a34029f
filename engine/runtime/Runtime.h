#pragma once
// Everything a run of the game needs, wired together in one place for the executable, the
// automation driver and the scenario tests: the world, the content (assets, build list, scene
// manager, localisation), the preference store and the engine's frame systems. Booting loads
// build index 0 at once; each Step runs one frame. The runtime names each of its services (and
// itself) on its world, so a component reaches them as `GetWorld().Service<TweenSystem>()`.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Haptics.h"
#include "engine/core/World.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/AssetDb.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/SocialService.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

struct RuntimeOptions {
    std::filesystem::path contentDir;
    // Folders the content folder lies over: prefabs and description assets it lacks are read
    // from the first of them that has them (see AssetDb).
    std::vector<std::filesystem::path> sharedContentDirs;
    std::filesystem::path prefsFile = std::string(PrefStore::kInMemory);
    bool headless = true;
    bool muted = false;  // a window without sound (--mute)
    std::optional<std::uint64_t> seed;
    // Registers the game's component types; called once before any scene loads, after the
    // engine has registered its own.
    std::function<void()> registerTypes;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();

    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Loads the first scene now, before the first frame. False when it cannot be loaded.
    bool Boot();
    void Step(float unscaledDeltaTime) { world_.Step(unscaledDeltaTime); }
    void StepFrames(int frames, float unscaledDeltaTime);

    World& GetWorld() { return world_; }
    AssetDb& Assets() { return assets_; }
    SceneManager& Scenes() { return *scenes_; }
    PrefStore& Prefs() { return *prefs_; }
    LocalizationTable& Localization() { return localization_; }
    AudioDevice& Audio() { return *audio_; }
    Haptics& GetHaptics() { return *haptics_; }
    AdMediation& Ads() { return *ads_; }
    AnalyticsService& Analytics() { return *analytics_; }
    SocialService& Social() { return *social_; }
    TweenSystem& Tweens() { return tweens_; }
    PhysicsScene& Physics() { return *physics_; }
    NavScene& Navigation() { return *navigation_; }
    UiEventSystem& UiEvents() { return *uiEvents_; }
    const RuntimeOptions& Options() const { return options_; }

    // Where the content folder is when none is given: beside the installed binary, else the
    // source tree's.
    static std::filesystem::path DefaultContentDir();

  private:
    void ProvideServices();

    RuntimeOptions options_;
    World world_;
    AssetDb assets_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<SceneManager> scenes_;
    LocalizationTable localization_;
    // Haptics outlives the sound device: its subsystem stops only once the sound thread is gone.
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<AdMediation> ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<SocialService> social_;
    TweenSystem tweens_;
    std::unique_ptr<PhysicsScene> physics_;
    std::unique_ptr<NavScene> navigation_;
    std::unique_ptr<UiEventSystem> uiEvents_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
};

}  // namespace engine
