/*
 * Picks the preference file by trying environment variables in a fixed order and falling back to
 * memory. The environment comes in as a function, so the choice depends only on what that function
 * answers. A warning is filled in only on the in-memory path.
 */
#include "app/PrefsLocation.h"

#include "engine/prefs/PrefStore.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// An absolute folder named by the variable, or nothing.
std::optional<fs::path> AbsoluteFolder(const Environment& environment, const char* variable) {
    const char* value = environment(variable);
    // An unset variable and an empty one count the same, so both fall through to the next choice.
    if (!value || !*value) return std::nullopt;
    fs::path folder(value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace

PrefsLocation DefaultPrefsLocation(const Environment& environment) {
    // This path is taken as given: unlike the two folders below, it may be relative.
    if (const char* file = environment("CLASPRIG_PREFS"); file && *file) return {fs::path(file), {}};
    const fs::path store = "clasprig/prefs.sqlite3";
    if (auto data = AbsoluteFolder(environment, "XDG_DATA_HOME")) return {*data / store, {}};
    if (auto home = AbsoluteFolder(environment, "HOME")) return {*home / ".local/share" / store, {}};
    return {fs::path(std::string(engine::PrefStore::kInMemory)),
            "neither XDG_DATA_HOME nor HOME names an absolute folder: progress and settings are kept in "
            "memory for this run only (give a file with --prefs FILE or CLASPRIG_PREFS)"};
}

}  // namespace app
