#include "engine/drive/StateHash.h"

#include <cmath>
#include <cstdio>
#include <map>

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
    void Int(std::int64_t value) { Bytes(&value, sizeof value); }
    // Rounded so float noise far below what a player could see does not count; -0 reads as 0.
    void Rounded(float value, float step) { Int(static_cast<std::int64_t>(std::llround(value / step))); }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

constexpr float kMillimetre = 0.001f;
constexpr float kRotationStep = 0.001f;

std::uint64_t ObjectDigest(const SceneObject& object) {
    Fnv fnv;
    fnv.Text(object.Name());
    fnv.Int(object.ActiveSelf() ? 1 : 0);
    const Vec3 p = object.Position();
    for (float c : {p.x, p.y, p.z})
        fnv.Rounded(c, kMillimetre);
    // q and -q are the same turn; the one with w >= 0 stands for both.
    Quat q = object.Rotation();
    const float sign = q.w < 0 ? -1.0f : 1.0f;
    for (float c : {q.x, q.y, q.z, q.w})
        fnv.Rounded(c * sign, kRotationStep);
    return fnv.Value();
}

std::uint64_t EntryDigest(const PrefEntry& entry) {
    Fnv fnv;
    fnv.Int(entry.kind == PrefKind::Int ? 1 : 0);
    if (entry.kind == PrefKind::Int) {
        fnv.Int(entry.integer);
    } else {
        fnv.Text(entry.text);
    }
    return fnv.Value();
}

}  // namespace

PlayState CapturePlayState(const World& world, const PrefStore& store) {
    PlayState state;
    Fnv scene;
    const Scene* active = world.ActiveScene();
    scene.Text(active ? active->Name() : std::string());
    state.parts.push_back({"scene", scene.Value()});

    std::map<std::string, int> seen;
    world.ForEachObject([&](SceneObject& object) {
        if (object.IsDestroyRequested()) return;
        std::string name = object.Path();
        if (int count = ++seen[name]; count > 1) name += "#" + std::to_string(count);
        state.parts.push_back({std::move(name), ObjectDigest(object)});
    });
    for (auto& [key, entry] : store.Entries())
        state.parts.push_back({"store " + key, EntryDigest(entry)});

    Fnv all;
    for (const StatePart& part : state.parts) {
        all.Text(part.name);
        all.Int(static_cast<std::int64_t>(part.digest));
    }
    state.hash = all.Value();
    return state;
}

std::string HashText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace engine
