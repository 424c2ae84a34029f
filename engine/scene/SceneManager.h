#pragma once
// Loading scenes by name or build index. An immediate load takes effect at the end of the
// frame; a background load parses the file, waits behind its activation gate and then takes
// effect at the end of the first frame in which the gate is open. Single mode replaces every
// loaded scene (objects marked to survive loads stay); additive mode adds the new one. An
// unknown scene logs an error and changes nothing; a broken scene file logs its faults and
// leaves the current scenes as they are.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDb.h"
#include "engine/scene/BuildList.h"

namespace engine {

class SceneInstantiator;

enum class LoadMode { Single, Additive };

// The handle of a background load.
class AsyncLoad {
  public:
    // 0.9 once the file is read and the load waits for the gate; 1 when done.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    BuildEntry entry;
    LoadMode mode = LoadMode::Single;
    std::shared_ptr<const Json> document;  // null until parsed, and for a broken file
    float progress_ = 0;
    bool done_ = false;
    bool parsed_ = false;
    std::uint64_t startedAfter = 0;  // the count of single loads done when it began
};

class SceneManager {
  public:
    SceneManager(World& world, AssetDb& assets, BuildList buildList);
    ~SceneManager();

    // A single load, once it has taken effect, supersedes every background load begun before
    // it: that load never activates (it reads as done), so a scene loaded while another waits at
    // its gate is the one that stays.
    bool LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    bool LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    // Loads now, outside any frame (the first scene at boot). False when it could not load.
    bool LoadNow(int buildIndex);
    // nullptr (logged) for a scene the build list does not know.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);

    // Reloads the active scene from its file, and every prefab from its own, at the end of the
    // frame, as a single load of it. A broken file changes nothing, as with any load.
    bool ReloadActive();

    // What went wrong with each scene load that failed since the last call, oldest first:
    // "scene NAME was not loaded: FIRST FAULT" (the first 32 are kept). Lets a caller that only
    // asked for a load learn its outcome.
    std::vector<std::string> TakeLoadFailures();

    const BuildList& Builds() const { return builds_; }
    SceneInstantiator& Instantiator() { return *instantiator_; }
    AssetDb& Assets() { return assets_; }

  private:
    bool Request(std::optional<BuildEntry> entry, std::string_view asked, LoadMode mode);
    // `parsed` is the file already read by a background load, or null to read it now.
    bool Perform(const BuildEntry& entry, LoadMode mode, const Json* parsed);
    void PumpAsync(std::shared_ptr<AsyncLoad> load);
    // Keeps the instantiator's last failure for TakeLoadFailures; returns false.
    bool NoteFailure(const BuildEntry& entry);
    // Called whenever a single load takes effect: background loads begun before it are dropped.
    void SupersedeBackgroundLoads(const BuildEntry& by);

    World& world_;
    AssetDb& assets_;
    BuildList builds_;
    std::unique_ptr<SceneInstantiator> instantiator_;
    std::vector<std::string> loadFailures_;
    std::uint64_t singleLoads_ = 0;
    std::string lastSingleLoad_;
};

}  // namespace engine
