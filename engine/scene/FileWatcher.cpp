/*
 * Remembers a modification time for each watched path and reports the paths whose time differs at
 * the next poll.
 */
#include "engine/scene/FileWatcher.h"

namespace engine {

FileWatcher::Stamp FileWatcher::StampOf(const std::filesystem::path& file) {
    // The error_code overload does not throw; a failed query becomes the empty stamp.
    std::error_code error;
    auto time = std::filesystem::last_write_time(file, error);
    return error ? Stamp{} : Stamp{time};
}

void FileWatcher::Watch(const std::vector<std::filesystem::path>& files) {
    std::map<std::filesystem::path, Stamp> watched;
    for (const auto& file : files) {
        // Keeping the old stamp preserves a change not yet taken by TakeChanged.
        auto known = stamps_.find(file);
        watched[file] = known != stamps_.end() ? known->second : StampOf(file);
    }
    stamps_ = std::move(watched);
}

std::vector<std::filesystem::path> FileWatcher::TakeChanged() {
    std::vector<std::filesystem::path> changed;
    for (auto& [file, stamp] : stamps_) {
        Stamp now = StampOf(file);
        // Compares for difference, not for newer, so restoring an older file counts.
        if (now == stamp) continue;
        stamp = now;
        changed.push_back(file);
    }
    return changed;
}

}  // namespace engine
