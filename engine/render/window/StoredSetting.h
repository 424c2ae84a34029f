#pragma once
// A player's setting kept as a whole number in the preference store. A stored value that is
// text or out of range is logged naming the key and reads as absent, so the caller keeps its
// default; nothing is written back, so the player's own text stays for them to fix.

#include <optional>

namespace engine {
class PrefStore;
}

namespace engine::render {

std::optional<int> StoredSetting(const PrefStore& prefs, const char* key, int low, int high);

}  // namespace engine::render
