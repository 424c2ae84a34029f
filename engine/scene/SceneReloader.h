#pragma once
// `--watch`: reloads the active scene when its file or a prefab it was built from changes on
// disk, for level designers editing beside the running game. The files are looked at every
// kPollInterval seconds of unscaled time, at the end of a frame. The new scene is built before
// the old one goes, so a file that fails to load leaves the running level as it was and logs
// "Reload of FILE failed: FAULT". The object at kPlayerPath is put back where it stood before it
// wakes; whatever the scene keeps in the store (a chapter's quest) resumes from there.

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/FileWatcher.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class SceneReloader final : public FrameSystem {
  public:
    static constexpr double kPollInterval = 0.5;
    static constexpr const char* kPlayerPath = "/Player";

    SceneReloader(World& world, SceneManager& scenes);
    ~SceneReloader() override;
    SceneReloader(const SceneReloader&) = delete;
    SceneReloader& operator=(const SceneReloader&) = delete;

    void EndFrame() override;

  private:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    void WatchActiveScene();
    void Reload(const std::filesystem::path& changed);
    void ReportOutcome(const Scene* before, const std::filesystem::path& changed);

    World& world_;
    SceneManager& scenes_;
    FileWatcher watcher_;
    double nextPoll_ = 0;
    std::string watchedScene_;  // the active scene's name when the files were last listed
};

}  // namespace engine
