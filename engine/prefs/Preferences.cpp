/*
 * Returns the installed store, which this code never deletes, or an in-memory one created at the
 * first call without one.
 */
#include "engine/prefs/Preferences.h"

#include <memory>

namespace engine {
namespace {
PrefStore* g_installed = nullptr;
}

PrefStore& Preferences() {
    if (g_installed) return *g_installed;
    static std::unique_ptr<PrefStore> fallback =
        std::make_unique<PrefStore>(std::string(PrefStore::kInMemory));
    return *fallback;
}

void SetPreferences(PrefStore* store) {
    g_installed = store;
}

}  // namespace engine
