#pragma once
// Builds scene and prefab files into the world. A scene file:
//   {"objects": [OBJECT, ...]}
// OBJECT:
//   {"name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [x,y,z], "rotation": [x,y,z] (Euler degrees) or [x,y,z,w], "scale": [x,y,z],
//    "components": [{"type": "Door", "enabled": true, "fields": {"quest": "/Quests/Quest 1"}}],
//    "children": [OBJECT, ...]}
// or a prefab instance (content/prefabs/NAME.json holds {"root": OBJECT}):
//   {"prefab": "Player", "name": "Player", "position": [...], ...,
//    "overrides": {"Camera": {"OrbitCamera": {"distance": 3}, "active": false}, "": {"MyPlayer": {...}}},
//    "children": [OBJECT, ...]}
// References are object paths: "/Root/Child" from the scene's roots (then among the objects
// that survive loads), "./Child" (or ".") from the root of the prefab being built. A component
// reference names the object and takes that object's component of the field's type.
//
// Building is pass one of the lifecycle (World.h); a file with any fault (bad JSON, unknown
// component type or field, a value of the wrong type or out of the world, a dangling reference,
// a prefab that contains itself, more than kMaxObjects objects, objects nested more than 128
// levels deep) is logged with its file, object and field, and nothing of it is left in the world.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDb.h"

namespace engine {

class SceneInstantiator {
  public:
    SceneInstantiator(World& world, AssetDb& assets) : world_(world), assets_(assets) {}

    // Parses a scene file, or hands back the one parsed before: a level loaded again (a
    // restart, the menu after a chapter) is instanced from what it was read into, not read
    // again. Null (logged) when it is not a scene file; a file that failed is read again on
    // the next try.
    std::shared_ptr<const Json> ParseFile(const std::filesystem::path& file);
    // Pass one into `scene`. The roots, or nullopt after logging every fault.
    std::optional<std::vector<SceneObject*>> Build(const Json& document, const std::string& fileName,
                                                   Scene& scene);
    // Pass two over what Build made.
    void Activate(const std::vector<SceneObject*>& roots) { world_.EndInstantiate(roots); }

    // Both passes for a whole file.
    bool Instantiate(const std::filesystem::path& file, Scene& scene);
    // A prefab made and activated now, under `parent` or as a root of the active scene.
    SceneObject* InstantiatePrefab(std::string_view prefab, SceneObject* parent = nullptr);

    // Prefab files read so far, which later builds reuse until they are forgotten.
    std::vector<std::filesystem::path> CachedPrefabFiles() const;
    // Scene and prefab files are read again from now on (a reload after an edit).
    void ForgetFiles() {
        prefabs_.clear();
        scenes_.clear();
    }

    // Why the last ParseFile or Build failed: its first fault, with the file's name.
    const std::string& LastFailure() const { return lastFailure_; }

    // The most objects one file (with every prefab it instantiates) may build.
    static constexpr int kMaxObjects = 100000;

  private:
    class Session;

    const Json* LoadPrefab(std::string_view name, std::string& error);
    std::filesystem::path PrefabFile(std::string_view name) const;
    void Fail(std::string failure);

    World& world_;
    AssetDb& assets_;
    std::map<std::string, Json, std::less<>> prefabs_;
    std::map<std::filesystem::path, std::shared_ptr<const Json>> scenes_;
    std::string lastFailure_;
};

}  // namespace engine
