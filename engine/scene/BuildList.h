#pragma once
// The scenes of the game in build order: index 0 is the first scene. content/build.json:
//   {"scenes": [{"name": "Boot", "file": "scenes/Boot.json"}, ...]}
// A scene is found by its full name ("_Game/Scenes/Chapter 1"), by its last path segment
// ("Chapter 1") when that is unique, or by its index.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BuildEntry {
    std::string name;
    std::filesystem::path file;  // absolute
    int index = -1;
};

class BuildList {
  public:
    // Logs and returns an empty list when the file is missing or broken.
    static BuildList Load(const std::filesystem::path& contentDir);
    void Add(std::string name, std::filesystem::path file);

    std::optional<BuildEntry> Find(std::string_view name) const;
    std::optional<BuildEntry> Find(int index) const;
    const std::vector<BuildEntry>& Entries() const { return entries_; }

  private:
    std::vector<BuildEntry> entries_;
};

}  // namespace engine
