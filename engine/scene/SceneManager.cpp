/*
 * Turns requests for scenes into tasks for the end of the frame, where Perform builds the new
 * scene beside the loaded ones and, for a single load, then unloads the others. Immediate loads
 * and reloads let Perform read the file, while background loads pass through PumpAsync, which
 * reads it once and hands the document over when the gate is open. The two kinds meet in
 * singleLoads_, the count of single loads that took effect, and failures of either gather in
 * loadFailures_ until taken.
 */
#include "engine/scene/SceneManager.h"

#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneInstantiator.h"

namespace engine {
SceneManager::SceneManager(World& world, AssetDb& assets, BuildList buildList)
    : world_(world),
      assets_(assets),
      builds_(std::move(buildList)),
      instantiator_(std::make_unique<SceneInstantiator>(world, assets)) {}

SceneManager::~SceneManager() = default;

bool SceneManager::LoadScene(std::string_view name, LoadMode mode) {
    return Request(builds_.Find(name), name, mode);
}

bool SceneManager::LoadScene(int buildIndex, LoadMode mode) {
    return Request(builds_.Find(buildIndex), "build index " + std::to_string(buildIndex), mode);
}

bool SceneManager::Request(std::optional<BuildEntry> entry, std::string_view asked, LoadMode mode) {
    if (!entry) {
        log::Error("Scene '{}' couldn't be loaded because it is not in the build list", asked);
        return false;
    }
    if (InputListener* listener = world_.GetInput().Listener())
        listener->OnSceneLoad(entry->name, mode == LoadMode::Additive);
    // The task holds its own copy of the entry, because the parameter is gone by the time it runs.
    // The input listener has been told by then, even if the file turns out to be broken.
    world_.AtEndOfFrame([this, e = *entry, mode] { Perform(e, mode, nullptr); });
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name, LoadMode mode) {
    auto entry = builds_.Find(name);
    if (!entry) {
        log::Error("Scene '{}' couldn't be loaded because it is not in the build list", name);
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->entry = *entry;
    load->mode = mode;
    // A load begun at count 2 stores 2; once a single load takes effect the count is 3, and the
    // next PumpAsync drops this one.
    load->startedAfter = singleLoads_;
    world_.AtEndOfFrame([this, load] { PumpAsync(load); });
    return load;
}

void SceneManager::SupersedeBackgroundLoads(const BuildEntry& by) {
    ++singleLoads_;
    lastSingleLoad_ = by.name;
}

void SceneManager::PumpAsync(std::shared_ptr<AsyncLoad> load) {
    if (load->startedAfter != singleLoads_) {
        log::Info("The background load of {} is dropped: a load of {} was asked for after it",
                  load->entry.name, lastSingleLoad_);
        load->done_ = true;
        return;
    }
    if (!load->parsed_) {
        load->document = instantiator_->ParseFile(load->entry.file);
        load->parsed_ = true;
        load->progress_ = 0.9f;
        if (!load->document) {
            NoteFailure(load->entry);
            load->done_ = true;  // a broken file never activates
            return;
        }
    }
    if (!load->allowSceneActivation) {
        // Check the gate again next frame. Registering from inside the end-of-frame pass would
        // run again at once, so wait for the next frame first.
        world_.Sequences().Start([](SceneManager* self, std::shared_ptr<AsyncLoad> l) -> Sequence {
            // The manager and the load come in as parameters, which the coroutine keeps in its own
            // frame; captures would die with the temporary lambda while the coroutine is still
            // suspended.
            co_await WaitFrame{};
            self->world_.AtEndOfFrame([self, l] { self->PumpAsync(l); });
        }(this, load));
        return;
    }
    // Done means finished, not loaded: a scene that fails to build also ends with progress 1, and
    // its fault is kept for TakeLoadFailures.
    Perform(load->entry, load->mode, load->document.get());
    load->progress_ = 1.0f;
    load->done_ = true;
}

bool SceneManager::LoadNow(int buildIndex) {
    auto entry = builds_.Find(buildIndex);
    if (!entry) {
        log::Error("Scene 'build index {}' couldn't be loaded because it is not in the build list",
                   buildIndex);
        return false;
    }
    return Perform(*entry, LoadMode::Single, nullptr);
}

bool SceneManager::NoteFailure(const BuildEntry& entry) {
    // Nobody may ever take them (a run without the driver): keep the first few only.
    constexpr std::size_t kKeptFailures = 32;
    if (loadFailures_.size() < kKeptFailures)
        loadFailures_.push_back("scene " + entry.name + " was not loaded: " + instantiator_->LastFailure());
    return false;
}

std::vector<std::string> SceneManager::TakeLoadFailures() {
    return std::exchange(loadFailures_, {});
}

bool SceneManager::ReloadActive() {
    Scene* active = world_.ActiveScene();
    std::optional<BuildEntry> entry = active ? builds_.Find(active->Name()) : std::nullopt;
    if (!entry) {
        log::Error("The active scene cannot be reloaded: it is not in the build list");
        return false;
    }
    // Prefabs are read again too: an edit to one is what a reload is often for.
    instantiator_->ForgetFiles();
    // Queued directly and not through Request, so the input listener is not told of a reload.
    world_.AtEndOfFrame([this, e = *entry] { Perform(e, LoadMode::Single, nullptr); });
    return true;
}

bool SceneManager::Perform(const BuildEntry& entry, LoadMode mode, const Json* parsed) {
    std::shared_ptr<const Json> readNow;
    if (parsed == nullptr) {
        // readNow keeps a document read here alive until Perform returns; a background load owns
        // its own.
        readNow = instantiator_->ParseFile(entry.file);
        if (!readNow) return NoteFailure(entry);
        parsed = readNow.get();
    }
    const Json& document = *parsed;
    Scene& scene = world_.CreateScene(entry.name, entry.index);
    auto roots = instantiator_->Build(document, entry.file.string(), scene);
    if (!roots) {
        world_.UnloadScene(scene);
        return NoteFailure(entry);
    }
    if (mode == LoadMode::Single) {
        // Scenes are told apart by address, since during a reload the old and the new one share a
        // name.
        for (Scene* old : world_.LoadedScenes()) {
            if (old != &scene) world_.UnloadScene(*old);
        }
        world_.SetActiveScene(scene);
        // Counted only after a successful build, so a broken single load leaves the waiting
        // background loads alive.
        SupersedeBackgroundLoads(entry);
    }
    instantiator_->Activate(*roots);
    return true;
}

}  // namespace engine
