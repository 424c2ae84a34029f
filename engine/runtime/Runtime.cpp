#include "engine/runtime/Runtime.h"

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/runtime/AdvertOverlay.h"
#include "engine/runtime/EngineTypes.h"

namespace engine {
namespace {

// Services deliver their notices on the main loop at the start of each frame, timed by real
// time so adverts load while the game stands still.
class ServicesSystem final : public FrameSystem {
  public:
    ServicesSystem(World& world, AdMediation& ads, AnalyticsService& analytics, SocialService& social)
        : world_(world), ads_(ads), analytics_(analytics), social_(social) {}
    void BeginFrame() override {
        ads_.Update(world_.GetTime().unscaledDeltaTime);
        analytics_.Update();
        social_.Update();
    }

  private:
    World& world_;
    AdMediation& ads_;
    AnalyticsService& analytics_;
    SocialService& social_;
};

// Writes the preference store could not make at once (the file locked by another program,
// or not reachable yet) are retried at the start of each frame, never waiting for a lock.
class KeptPrefsSystem final : public FrameSystem {
  public:
    explicit KeptPrefsSystem(PrefStore& prefs) : prefs_(prefs) {}
    void BeginFrame() override { prefs_.RetryKeptWrites(); }

  private:
    PrefStore& prefs_;
};

// Tweens advance after the after-frame step, on scaled and real time.
class TweenFrameSystem final : public FrameSystem {
  public:
    TweenFrameSystem(World& world, TweenSystem& tweens) : world_(world), tweens_(tweens) {}
    void EndFrame() override {
        tweens_.Advance(world_.GetTime().deltaTime, world_.GetTime().unscaledDeltaTime);
    }

  private:
    World& world_;
    TweenSystem& tweens_;
};

// Sound plays in real time: the time scale never pauses a channel.
class AudioSystem final : public FrameSystem {
  public:
    AudioSystem(World& world, AudioDevice& audio) : world_(world), audio_(audio) {}
    void EndFrame() override { audio_.Advance(world_.GetTime().unscaledDeltaTime); }

  private:
    World& world_;
    AudioDevice& audio_;
};

// Each fixed step: navigation agents move their objects first, so the physics step that
// follows already sweeps the bodies to where the agents went.
class SimulationSystem final : public FrameSystem {
  public:
    SimulationSystem(NavScene& navigation, PhysicsScene& physics)
        : navigation_(navigation), physics_(physics) {}
    void FixedStep(float dt) override {
        navigation_.Step(dt);
        physics_.Step(dt);
    }

  private:
    NavScene& navigation_;
    PhysicsScene& physics_;
};

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      assets_(options_.contentDir.empty() ? DefaultContentDir() : options_.contentDir,
              options_.sharedContentDirs) {
    if (options_.seed) world_.GetRandom().Seed(*options_.seed);
    RegisterEngineTypes();
    if (options_.registerTypes) options_.registerTypes();

    localization_.LoadFile(assets_.ContentDir() / "localization.csv");
    prefs_ = std::make_unique<PrefStore>(options_.prefsFile);
    scenes_ = std::make_unique<SceneManager>(world_, assets_, BuildList::Load(assets_.ContentDir()));

    // SDL's hints have no lock and its sound thread reads them, while starting a subsystem
    // changes them: every subsystem starts before the sound device opens (the window's was
    // started before the runtime), and the device closes first (see the members' order).
    haptics_ = std::make_unique<Haptics>(options_.headless);
    audio_ = AudioDevice::Open(options_.headless, options_.muted);
    // Scene files name clips by their base name in content/audio ("Bg_Normal").
    assets_.SetLoader(typeid(AudioClip), [this](std::string_view name) -> std::shared_ptr<const void> {
        return audio_->LoadNamedClip(assets_.ContentDir() / "audio", name);
    });
    ads_ = std::make_unique<AdMediation>(LoadAdConfig(assets_.ContentDir() / "ads.json"));
    analytics_ = std::make_unique<AnalyticsService>();
    social_ = std::make_unique<SocialService>();
    uiEvents_ = std::make_unique<UiEventSystem>(world_);
    // The advert layer settles before the frame's taps are dispatched, so it takes them only
    // while an advert is really up.
    auto advertOverlay = std::make_unique<AdvertOverlay>(world_, *ads_);
    world_.AddSystem(*advertOverlay);
    world_.AddSystem(*uiEvents_);
    systems_.push_back(std::make_unique<ServicesSystem>(world_, *ads_, *analytics_, *social_));
    systems_.push_back(std::make_unique<KeptPrefsSystem>(*prefs_));
    physics_ = std::make_unique<PhysicsScene>(world_);
    navigation_ = std::make_unique<NavScene>(world_, *physics_);
    systems_.push_back(std::make_unique<SimulationSystem>(*navigation_, *physics_));
    systems_.push_back(std::make_unique<TweenFrameSystem>(world_, tweens_));
    systems_.push_back(std::make_unique<AudioSystem>(world_, *audio_));
    for (auto& system : systems_)
        world_.AddSystem(*system);
    systems_.push_back(std::move(advertOverlay));  // added above, ahead of the UI
    ProvideServices();
}

void Runtime::ProvideServices() {
    world_.Provide(*this);
    world_.Provide(assets_);
    world_.Provide(*prefs_);
    world_.Provide(*scenes_);
    world_.Provide(localization_);
    world_.Provide(*audio_);
    world_.Provide(*haptics_);
    world_.Provide(*ads_);
    world_.Provide(*analytics_);
    world_.Provide(*social_);
    world_.Provide(tweens_);
    world_.Provide(*physics_);
    world_.Provide(*navigation_);
    world_.Provide(*uiEvents_);
}

Runtime::~Runtime() {
    for (auto& system : systems_)
        world_.RemoveSystem(*system);
    world_.RemoveSystem(*uiEvents_);
    analytics_->WaitForChecks();
    // The services go before the world's objects do; a component torn down after them finds
    // none rather than a dangling one.
    world_.WithdrawAllServices();
}

bool Runtime::Boot() {
    return scenes_->LoadNow(0);
}

void Runtime::StepFrames(int frames, float unscaledDeltaTime) {
    for (int i = 0; i < frames; ++i)
        world_.Step(unscaledDeltaTime);
}

std::filesystem::path Runtime::DefaultContentDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto candidate :
             {exe.parent_path() / "content", exe.parent_path().parent_path() / "share/clasprig/content"}) {
            if (std::filesystem::exists(candidate / "build.json")) return candidate;
        }
    }
    return CLASPRIG_SOURCE_CONTENT_DIR;
}

}  // namespace engine
