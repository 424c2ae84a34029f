#pragma once
// Named, read-only assets of the content folder. Description assets (chapter descriptions,
// sprites and other plain records) are JSON files under content/assets:
//   {"type": "ChapterInforSO", "fields": {...}}
// and are named by their path below content/assets without ".json" ("chapters/Chapter 1").
// Other kinds (audio clips, meshes) register a loader for their type. Assets load on first use
// and stay for the run; a missing or broken asset logs an error naming the file and reads as
// absent.
//
// The content folder may lie over shared folders (a test's small level over the shipped
// content): a description asset or a prefab it lacks is read from the first shared folder
// that has it, so such a level places the shipped prefabs with their meshes and materials.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AssetDb {
  public:
    using Loader = std::function<std::shared_ptr<const void>(std::string_view name)>;

    explicit AssetDb(std::filesystem::path contentDir, std::vector<std::filesystem::path> sharedDirs = {});

    const std::filesystem::path& ContentDir() const { return contentDir_; }
    // The file at `relative` in the content folder, or else in the first shared folder that
    // has it; the content folder's own path when none has it, for the error to name.
    std::filesystem::path Resolve(const std::filesystem::path& relative) const;
    std::shared_ptr<const void> Find(std::type_index type, std::string_view name);
    template <class T>
    Asset<T> Get(std::string_view name) {
        return Asset<T>(std::static_pointer_cast<const T>(Find(typeid(T), name)), std::string(name));
    }
    void SetLoader(std::type_index type, Loader loader) { loaders_[type] = std::move(loader); }

  private:
    std::shared_ptr<const void> LoadDescription(std::type_index type, std::string_view name);

    std::filesystem::path contentDir_;
    std::vector<std::filesystem::path> sharedDirs_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
    std::map<std::type_index, Loader> loaders_;
};

}  // namespace engine
