#pragma once
// `--watch`: reloads the active scene when its file or a prefab it was built from changes on
// disk, for level designers editing beside the running game. The files are looked at every
// kPollInterval seconds of unscaled time, at the end of a frame. The new scene is built before
// the old one goes, so a file that fails to load leaves the running level as it was and logs
// "Reload of FILE failed: FAULT", which Failure() keeps for the screen. Whatever the scene keeps in the store
// (a chapter's quest) resumes from there; once the reloaded scene has run its first frame (where a chapter
// puts the player at its quest's start), the player and the view are put back as they stood.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/FileWatcher.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class SceneReloader final : public FrameSystem {
  public:
    static constexpr double kPollInterval = 0.5;
    // The objects whose pose a reload keeps. A character motor follows its object.
    static constexpr std::array<const char*, 2> kKeptPoses = {"/Player", "/Main Camera"};

    SceneReloader(World& world, SceneManager& scenes);
    ~SceneReloader() override;
    SceneReloader(const SceneReloader&) = delete;
    SceneReloader& operator=(const SceneReloader&) = delete;

    void EndFrame() override;

    // "Reload of FILE failed: FAULT" while the last reload failed; empty before any and once a
    // later one succeeds.
    const std::string& Failure() const { return failure_; }

  private:
    struct KeptPose {
        std::string path;
        Vec3 position;
        Quat rotation;
    };

    void WatchActiveScene();
    void Reload(const std::filesystem::path& changed);
    void ReportOutcome(std::uint64_t sceneBefore, const std::filesystem::path& changed);
    void RestorePoses();

    World& world_;
    SceneManager& scenes_;
    FileWatcher watcher_;
    double nextPoll_ = 0;
    std::string watchedScene_;  // the active scene's name when the files were last listed
    std::vector<KeptPose> kept_;
    bool restorePending_ = false;  // the reloaded scene has not yet run its first frame
    std::string failure_;
};

}  // namespace engine
