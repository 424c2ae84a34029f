#pragma once
// Where the preference store lives when the command line names no file.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

struct PrefsLocation {
    // The store file, or the store's in-memory name when there is nowhere to keep one.
    std::filesystem::path file;
    // Said to the player when the saves will not be kept; empty otherwise.
    std::string warning;
};

using Environment = std::function<const char*(const char*)>;

// $CLASPRIG_PREFS, else $XDG_DATA_HOME/clasprig/prefs.sqlite3, else
// $HOME/.local/share/clasprig/prefs.sqlite3. As the XDG rule says, a relative XDG_DATA_HOME is
// ignored; so is a relative HOME. With no usable folder the store stays in memory.
PrefsLocation DefaultPrefsLocation(const Environment& environment);

}  // namespace app
