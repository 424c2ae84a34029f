#include "engine/drive/StateHash.h"

#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {

// FNV-1a: small, stable across builds and platforms, good enough to tell states apart.
class Fnv {
  public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    void Text(std::string_view text) {
        Bytes(text.data(), text.size());
        Int(static_cast<std::int64_t>(text.size()));
    }
    // A whole word at a time: the check runs every second of a recorded play.
    void Int(std::int64_t value) {
        hash_ = (hash_ ^ static_cast<std::uint64_t>(value)) * 0x100000001b3ull;
        hash_ ^= hash_ >> 29;
    }
    // Rounded so float noise far below what a player could see does not count; -0 reads as 0.
    void Rounded(float value, float step) { Int(static_cast<std::int64_t>(std::llround(value / step))); }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

constexpr float kMillimetre = 0.001f;
constexpr float kRotationStep = 0.001f;

std::uint64_t NameHash(std::string_view name) {
    Fnv fnv;
    fnv.Text(name);
    return fnv.Value();
}

// `pathHash` stands for the object's path, so each part's digest also says which part it is.
std::uint64_t ObjectDigest(const SceneObject& object, std::uint64_t pathHash) {
    Fnv fnv;
    fnv.Int(static_cast<std::int64_t>(pathHash));
    fnv.Int(object.ActiveSelf() ? 1 : 0);
    // The pose against the parent: it fixes the world pose once the parents agree, costs no
    // walk up the tree, and names the object that moved rather than everything it carries.
    const Vec3 p = object.LocalPosition();
    for (float c : {p.x, p.y, p.z})
        fnv.Rounded(c, kMillimetre);
    // q and -q are the same turn; the one with w >= 0 stands for both.
    Quat q = object.LocalRotation();
    const float sign = q.w < 0 ? -1.0f : 1.0f;
    for (float c : {q.x, q.y, q.z, q.w})
        fnv.Rounded(c * sign, kRotationStep);
    return fnv.Value();
}

std::uint64_t EntryDigest(const std::string& key, const PrefEntry& entry) {
    Fnv fnv;
    fnv.Text(key);
    fnv.Int(entry.kind == PrefKind::Int ? 1 : 0);
    if (entry.kind == PrefKind::Int) {
        fnv.Int(entry.integer);
    } else {
        fnv.Text(entry.text);
    }
    return fnv.Value();
}

// Walks the objects as the world orders them, building each path from its parent's instead of
// asking every object for its own (the check runs every second of a recorded play).
class PartCollector {
  public:
    explicit PartCollector(std::vector<StatePart>& parts) : parts_(parts) {}

    void Siblings(const std::vector<SceneObject*>& objects, std::uint64_t parentHash) {
        std::vector<std::uint64_t> names;
        names.reserve(objects.size());
        for (const SceneObject* object : objects)
            names.push_back(object->IsDestroyRequested() ? 0 : NameHash(object->Name()));
        const std::size_t parentLength = path_.size();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const SceneObject& object = *objects[i];
            if (object.IsDestroyRequested()) continue;
            // Siblings of the same name are told apart by their order ("#2" on for the second).
            int same = 1;
            for (std::size_t j = 0; j < i; ++j)
                same += names[j] == names[i] && objects[j]->Name() == object.Name();
            path_ += '/';
            path_ += object.Name();
            if (same > 1) path_ += "#" + std::to_string(same);
            Fnv pathHash;
            pathHash.Int(static_cast<std::int64_t>(parentHash));
            pathHash.Int(static_cast<std::int64_t>(names[i]));
            pathHash.Int(same);
            parts_.push_back({path_, ObjectDigest(object, pathHash.Value())});
            Siblings(object.Children(), pathHash.Value());
            path_.resize(parentLength);
        }
    }

  private:
    std::vector<StatePart>& parts_;
    std::string path_;
};

}  // namespace

PlayState CapturePlayState(World& world, const PrefStore& store) {
    PlayState state;
    Fnv scene;
    const Scene* active = world.ActiveScene();
    scene.Text(active ? active->Name() : std::string());
    state.parts.push_back({"scene", scene.Value()});

    // A path searches every scene, so roots of the same name count as siblings across scenes.
    std::vector<SceneObject*> roots;
    for (Scene* loaded : world.LoadedScenes())
        roots.insert(roots.end(), loaded->Roots().begin(), loaded->Roots().end());
    roots.insert(roots.end(), world.PersistentScene().Roots().begin(), world.PersistentScene().Roots().end());
    PartCollector(state.parts).Siblings(roots, 0);
    for (auto& [key, entry] : store.Entries())
        state.parts.push_back({"store " + key, EntryDigest(key, entry)});

    // Every part's digest already stands for its name.
    Fnv all;
    for (const StatePart& part : state.parts)
        all.Int(static_cast<std::int64_t>(part.digest));
    state.hash = all.Value();
    return state;
}

std::string HashText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace engine
