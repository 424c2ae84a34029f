/*
 * Looks up one preference and passes it on only if its kind and range fit; a missing key gives an
 * empty result without a log line.
 */
#include "engine/render/window/StoredSetting.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace engine::render {

std::optional<int> StoredSetting(const PrefStore& prefs, const char* key, int low, int high) {
    const std::optional<PrefEntry> entry = prefs.Get(key);
    if (!entry) return std::nullopt;
    // The kind is tested first, so a text entry is never judged by its integer field. Both limits
    // are themselves accepted.
    if (entry->kind != PrefKind::Int || entry->integer < low || entry->integer > high) {
        log::Error("Preference {} must be a whole number in {}..{}, found \"{}\"; using the default", key,
                   low, high, entry->kind == PrefKind::Int ? std::to_string(entry->integer) : entry->text);
        return std::nullopt;
    }
    return static_cast<int>(entry->integer);
}

}  // namespace engine::render
