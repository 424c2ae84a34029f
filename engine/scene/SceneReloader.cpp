/*
 * Polls the active scene's file and the cached prefab files, and turns a change into a reload that
 * keeps the poses of a few named objects. EndFrame drives it all: Reload saves the poses and
 * queues the load, ReportOutcome then judges it, and after a success restorePending_ makes the
 * next EndFrame put the poses back.
 */
#include "engine/scene/SceneReloader.h"

#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneInstantiator.h"

namespace engine {

SceneReloader::SceneReloader(World& world, SceneManager& scenes) : world_(world), scenes_(scenes) {
    world_.AddSystem(*this);
}

SceneReloader::~SceneReloader() {
    world_.RemoveSystem(*this);
}

void SceneReloader::EndFrame() {
    // Done ahead of the poll check, so the poses return without waiting out the interval, and a
    // reload started further down saves the restored poses.
    if (restorePending_) RestorePoses();
    double now = world_.GetTime().unscaledTime;
    if (now < nextPoll_) return;
    nextPoll_ = now + kPollInterval;
    WatchActiveScene();
    std::vector<std::filesystem::path> changed = watcher_.TakeChanged();
    if (!changed.empty()) Reload(changed.front());
}

void SceneReloader::WatchActiveScene() {
    const Scene* active = world_.ActiveScene();
    std::optional<BuildEntry> entry = active ? scenes_.Builds().Find(active->Name()) : std::nullopt;
    if (!entry) {
        watcher_.Watch({});
        watchedScene_.clear();
        return;
    }
    std::vector<std::filesystem::path> files = scenes_.Instantiator().CachedPrefabFiles();
    files.push_back(entry->file);
    // A scene the game itself moved to starts from its files as they are now, not as a change.
    if (active->Name() != watchedScene_) watcher_.Watch({});
    watcher_.Watch(files);
    watchedScene_ = active->Name();
}

void SceneReloader::Reload(const std::filesystem::path& changed) {
    log::Info("{} changed: reloading scene {}", changed.string(), world_.ActiveScene()->Name());
    kept_.clear();
    for (const char* path : kKeptPoses) {
        if (const SceneObject* object = world_.FindByPath(path))
            kept_.push_back({path, object->Position(), object->Rotation()});
    }
    // The name stays the same across a reload, so the serial tells the outcome: if it was 7 and is
    // still 7 afterwards, the load failed.
    const std::uint64_t before = world_.ActiveScene()->Serial();
    if (!scenes_.ReloadActive()) return;
    // Queued after ReloadActive has queued its load, and relies on the tasks running in that
    // order.
    world_.AtEndOfFrame([this, before, changed] { ReportOutcome(before, changed); });
}

// A reload that took effect made a new active scene; a failed one left the old one active.
void SceneReloader::ReportOutcome(std::uint64_t sceneBefore, const std::filesystem::path& changed) {
    if (const Scene* active = world_.ActiveScene(); !active || active->Serial() != sceneBefore) {
        restorePending_ = true;
        failure_.clear();
        return;
    }
    failure_ = fmt::format("Reload of {} failed: {}", changed.string(), scenes_.Instantiator().LastFailure());
    log::Error("{}", failure_);
}

void SceneReloader::RestorePoses() {
    restorePending_ = false;
    for (const KeptPose& pose : kept_) {
        // Looked up again by path, as the reload may have replaced the object; one no longer found
        // is skipped.
        if (SceneObject* object = world_.FindByPath(pose.path)) {
            object->SetPosition(pose.position);
            object->SetRotation(pose.rotation);
        }
    }
}

}  // namespace engine
