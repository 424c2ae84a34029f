#pragma once
// Notices files that change on disk by comparing their modification times when asked. A file
// that is missing counts as one more state, so deleting or restoring a file is a change too.
// Cheap enough to ask a few times a second: one status call per file.

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace engine {

class FileWatcher {
  public:
    // Watches exactly these files from now on; a file already watched keeps its last time.
    void Watch(const std::vector<std::filesystem::path>& files);
    // The watched files whose time changed since the last call (or since they were watched).
    std::vector<std::filesystem::path> TakeChanged();

  private:
    using Stamp = std::optional<std::filesystem::file_time_type>;  // none: the file is missing
    static Stamp StampOf(const std::filesystem::path& file);

    std::map<std::filesystem::path, Stamp> stamps_;
};

}  // namespace engine
