#include "engine/runtime/Runtime.h"

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      assets_(options_.contentDir.empty() ? DefaultContentDir() : options_.contentDir) {
    g_current = this;
    if (options_.seed) world_.GetRandom().Seed(*options_.seed);
    if (options_.registerTypes) options_.registerTypes();

    localization_.LoadFile(assets_.ContentDir() / "localization.csv");
    prefs_ = std::make_unique<PrefStore>(options_.prefsFile);
    SetPreferences(prefs_.get());
    scenes_ = std::make_unique<SceneManager>(world_, assets_, BuildList::Load(assets_.ContentDir()));
}

Runtime::~Runtime() {
    for (auto& system : systems_) world_.RemoveSystem(*system);
    SetPreferences(nullptr);
    if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::TryCurrent() { return g_current; }

Runtime& Runtime::Current() {
    if (!g_current) throw NullReferenceError("no runtime is running");
    return *g_current;
}

bool Runtime::Boot() { return scenes_->LoadNow(0); }

void Runtime::StepFrames(int frames, float unscaledDeltaTime) {
    for (int i = 0; i < frames; ++i) world_.Step(unscaledDeltaTime);
}

std::filesystem::path Runtime::DefaultContentDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto candidate : {exe.parent_path() / "content", exe.parent_path().parent_path() / "share/clasprig/content"}) {
            if (std::filesystem::exists(candidate / "build.json")) return candidate;
        }
    }
    return CLASPRIG_SOURCE_CONTENT_DIR;
}

}  // namespace engine
