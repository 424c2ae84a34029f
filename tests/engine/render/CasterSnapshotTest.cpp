// The flashlight's shadow map is drawn again only when what it shows changed: the light moved
// or turned, or a caster moved, appeared, went or changed its mesh.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/CasterSnapshot.h"

namespace engine::render {
namespace {

const Bounds kCasterBox{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};

// The light at the origin looking down +Z, with casters at 5 m and 8 m.
struct LitCasters {
    Mat4 light = Mat4::Perspective(1.0f, 1.0f, 0.1f, 20.0f) *
                 Mat4::LookAlong(Vec3::Zero(), Vec3::Forward(), Vec3::Up());
    std::vector<DrawRequest> casters{Caster(1, {0, 0, 5}), Caster(2, {1, 0, 8})};

    static DrawRequest Caster(std::uint32_t mesh, Vec3 at) {
        DrawRequest r;
        r.mesh = mesh;
        r.model = Mat4::Translation(at);
        r.localBounds = kCasterBox;
        return r;
    }
    // Builds a new list from the light and casters as they are now, so an edit to either shows in
    // the next call. Casters are culled against the light's own view.
    DrawList Listed() const {
        DrawList list;
        list.Begin(light, Vec3::Zero());
        for (const DrawRequest& r : casters)
            list.Add(r);
        list.Finish();
        return list;
    }
};

TEST(CasterSnapshotTest, TheMapIsKeptUntilTheLightOrACasterChanges) {
    const std::pair<const char*, std::function<void(LitCasters&)>> changes[] = {
        {"nothing", [](LitCasters&) {}},
        {"a caster moved a millimetre",
         [](LitCasters& s) {
             s.casters[0].model = Mat4::Translation({0.001f, 0, 5});
         }},
        {"a caster turned",
         [](LitCasters& s) { s.casters[1].model *= Mat4::Rotation(Quat::AngleAxis(5, Vec3::Up())); }},
        {"a caster appeared",
         [](LitCasters& s) {
             s.casters.push_back(LitCasters::Caster(3, {0, 1, 6}));
         }},
        {"a caster went", [](LitCasters& s) { s.casters.pop_back(); }},
        {"a caster's mesh changed", [](LitCasters& s) { s.casters[0].mesh = 4; }},
        {"the flashlight turned",
         [](LitCasters& s) {
             // About 0.6 degrees off the original direction, with the projection unchanged, so
             // only the turn can break the match.
             s.light = Mat4::Perspective(1.0f, 1.0f, 0.1f, 20.0f) *
                       Mat4::LookAlong(Vec3::Zero(), {0.01f, 0, 1}, Vec3::Up());
         }},
    };
    // Paired with changes by index: a new case needs its answer at the same position here, or the
    // loop reads past the end.
    const bool kept[] = {true, false, false, false, false, false, false};
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        LitCasters scene;
        CasterSnapshot snapshot;
        EXPECT_FALSE(snapshot.Matches(scene.light, scene.Listed())) << "a map never drawn holds nothing";
        // Each Listed() call returns a separate temporary list, so the "nothing" case can match
        // only if the snapshot compares contents and keeps what it needs after this list is gone.
        snapshot.Take(scene.light, scene.Listed());
        changes[i].second(scene);
        EXPECT_EQ(snapshot.Matches(scene.light, scene.Listed()), kept[i]) << changes[i].first;
    }
}

}  // namespace
}  // namespace engine::render
