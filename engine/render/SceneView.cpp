/*
 * Turns the world into the lists one frame draws. A single walk collects the drawing components of
 * active objects, and the later steps read only what it found. Their order matters: the camera
 * gives the eye by which point lights are ranked, the lights choose the shadow view, and both
 * views are needed to work out the visible zones before anything is added to the draw lists.
 * Renderers still drawn as part of a merged mesh are left out one by one, and the merged meshes
 * and sprites are added after them.
 */
#include "engine/render/SceneView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine::render {
namespace {

// The engine's axes are left-handed (+Z forward, +Y up, +X right).
Mat4 LookAlong(Vec3 eye, Vec3 forward, Vec3 up) {
    // A dot product above 0.999 means the two directions are within about 2.6 degrees of one line,
    // where no sideways axis can be derived from them. Looking straight up or down with +Y as up
    // is such a case, and +Z then serves as up.
    if (std::abs(Dot(forward.Normalized(), up.Normalized())) > 0.999f) up = Vec3::Forward();
    return Mat4::LookAlong(eye, forward, up);
}

// How bright a flickering lamp is now: steady at 0, wavering down to dark at 1. Two
// incommensurate waves and a per-lamp phase keep lamps out of step.
float FlickerFactor(float flicker, double time, std::size_t lamp) {
    if (flicker <= 0) return 1;
    const double phase = static_cast<double>(lamp) * 1.7;
    // The two sines move the wave by at most 0.25 each around 0.5, so it stays within 0 to 1.
    const double wave =
        0.5 + 0.25 * std::sin(time * 13.0 + phase) + 0.25 * std::sin(time * 31.7 + phase * 2.3);
    // Squaring the wave makes middling dips shallower, so the lamp stays near full brightness for
    // longer. With flicker 0.5, a wave of 0.5 gives 1 - 0.5 * 0.25 = 0.875, and a wave of 1 gives
    // 0.5.
    return 1.0f - std::clamp(flicker, 0.0f, 1.0f) * static_cast<float>(wave * wave);
}

std::uint32_t PackColor(Color c) {
    // Adding 0.5 before the cast rounds to the nearest step instead of down: 0.5 becomes 127.5 +
    // 0.5 = 128. The clamp keeps a channel within its 8 bits, so it cannot spill into its
    // neighbour when shifted.
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

std::vector<LampReach> Reaches(const std::vector<ViewLight>& lamps) {
    std::vector<LampReach> reaches;
    reaches.reserve(lamps.size());
    for (const ViewLight& lamp : lamps)
        reaches.push_back({lamp.position, lamp.range});
    return reaches;
}

}  // namespace

Vec3 ToLinear(Color c) {
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)};
}

Mat4 ModelMatrix(const SceneObject& object) {
    return Mat4::Pose(object.Position(), object.Rotation(), object.LossyScale());
}

void SceneViewBuilder::Build(const World& world, float aspect, double time, const RenderSettings& settings,
                             SceneView& out, const PoseOf& poseOf) {
    Collect(world);
    GatherCamera(aspect, out, poseOf);
    GatherLights(time, settings, out);
    GatherZones(out);
    // Has to come before GatherDraws, whose Covers calls mark pieces as seen in the frame counted
    // up here. When the loaded scenes have changed, this is also where the level is merged, using
    // the zone boxes Collect has just found.
    statics_.BeginFrame(world, settings.mergeLevel, found_.renderers, poseOf, found_.zones);
    GatherDraws(out, poseOf);
}

void SceneViewBuilder::Collect(const World& world) {
    // Looked up once, on the first call, and shared by every builder. The comparisons below are
    // for the exact type, so a component of a class derived from one of these would not be
    // recognised.
    static const TypeInfo* const kCamera = &TypeRegistry::Global().Of<Camera>();
    static const TypeInfo* const kLight = &TypeRegistry::Global().Of<Light>();
    static const TypeInfo* const kMeshRenderer = &TypeRegistry::Global().Of<MeshRenderer>();
    static const TypeInfo* const kMeshFilter = &TypeRegistry::Global().Of<MeshFilter>();
    static const TypeInfo* const kSpriteRenderer = &TypeRegistry::Global().Of<SpriteRenderer>();
    static const TypeInfo* const kZone = &TypeRegistry::Global().Of<VisibilityZone>();
    static const TypeInfo* const kPortal = &TypeRegistry::Global().Of<VisibilityPortal>();
    // The lists are members that are emptied, not recreated, so their storage is used again from
    // frame to frame.
    found_.camera = nullptr;
    found_.lights.clear();
    found_.renderers.clear();
    found_.sprites.clear();
    found_.zones.clear();
    found_.portals.clear();
    world.ForEachObject([&](SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        // A renderer and its filter may come in either order among the components, so both are
        // remembered until the object's whole list has been seen. If an object has several of one
        // kind, the last counts.
        const MeshRenderer* renderer = nullptr;
        const MeshFilter* filter = nullptr;
        for (const auto& component : object.Components()) {
            const TypeInfo* type = component->Type();
            const Component* c = component.get();
            if (type == kMeshRenderer) {
                renderer = static_cast<const MeshRenderer*>(c);
            } else if (type == kMeshFilter) {
                filter = static_cast<const MeshFilter*>(c);
            } else if (type == kLight) {
                found_.lights.push_back(static_cast<const Light*>(c));
            } else if (type == kSpriteRenderer) {
                found_.sprites.push_back(static_cast<const SpriteRenderer*>(c));
            } else if (type == kCamera && !found_.camera) {
                // The first camera the walk meets is the frame's camera; later ones are passed
                // over.
                found_.camera = static_cast<const Camera*>(c);
            } else if (type == kZone && c->Enabled()) {
                AddZone(static_cast<const VisibilityZone&>(*c));
            } else if (type == kPortal && c->Enabled()) {
                AddPortal(static_cast<const VisibilityPortal&>(*c));
            }
        }
        // The filter may be null here. Such a renderer is kept, and its mesh is later resolved
        // from a null pointer.
        if (renderer) found_.renderers.emplace_back(renderer, filter);
    });
}

// Zones and portals are level structure: they are placed where their objects stand, never
// eased between physics steps.
void SceneViewBuilder::AddZone(const VisibilityZone& zone) {
    // Abs keeps min below max when a size is negative: a size of (-4, 2, 2) gives half extents (2,
    // 1, 1), the same box as (4, 2, 2).
    const Vec3 half = Abs(zone.size) * 0.5f;
    found_.zones.push_back(
        TransformBounds({zone.center - half, zone.center + half}, ModelMatrix(zone.Object())));
}

void SceneViewBuilder::AddPortal(const VisibilityPortal& portal) {
    const Mat4 pose = ModelMatrix(portal.Object());
    const float w = portal.size.x * 0.5f, h = portal.size.y * 0.5f;
    const Vec3 c = portal.center;
    // The corners run round the rim from bottom left, in the object's own XY plane, and are stored
    // in world space. A closed portal is recorded too, with its flag, so the zone computation
    // receives both kinds.
    found_.portals.push_back(
        {{pose.TransformPoint(c + Vec3{-w, -h, 0}), pose.TransformPoint(c + Vec3{w, -h, 0}),
          pose.TransformPoint(c + Vec3{w, h, 0}), pose.TransformPoint(c + Vec3{-w, h, 0})},
         portal.open});
}

void SceneViewBuilder::GatherCamera(float aspect, SceneView& out, const PoseOf& poseOf) {
    const Camera* camera = found_.camera;
    out.hasCamera = camera != nullptr;
    // Without a camera the eye, matrices, colours and fog keep whatever `out` held before, so
    // hasCamera has to be checked before they are used.
    if (!camera) return;
    const Mat4 pose = poseOf(camera->Object());
    out.eye = pose.Position();
    // The pose's columns carry the object's scale, so they are normalised before serving as
    // directions.
    const Vec3 forward = pose[2].Xyz().Normalized();
    const Vec3 up = pose[1].Xyz().Normalized();
    out.view = LookAlong(out.eye, forward, up);
    // The limits keep the projection's depth range from collapsing to nothing: a near clip of 0.3
    // with a far clip of 0.1 gives a far clip of 0.6.
    const float nearClip = std::max(camera->nearClip, 0.001f);
    const float farClip = std::max(camera->farClip, nearClip * 2);
    out.projection = Mat4::Perspective(std::clamp(camera->fieldOfView, 1.0f, 170.0f) * kDegToRad,
                                       std::max(aspect, 0.01f), nearClip, farClip);
    out.viewProjection = out.projection * out.view;
    out.clearColor = ToLinear(camera->clearColor);
    out.fogColor = ToLinear(camera->fogColor);
    out.fogDensity = std::max(camera->fogDensity, 0.0f);
}

void SceneViewBuilder::GatherLights(double time, const RenderSettings& settings, SceneView& out) {
    out.ambient = Vec3::Zero();
    out.points.clear();
    out.spots.clear();
    out.shadowSpot = -1;
    std::vector<std::pair<float, ViewLight>> points;
    std::size_t lamp = 0;
    for (const Light* light : found_.lights) {
        if (!light->Enabled()) continue;
        const SceneObject& object = light->Object();
        ViewLight v;
        v.position = object.Position();
        v.direction = object.Forward().Normalized();
        // Intensity and flicker are folded into the colour, so nothing later has to apply them.
        // The lamp number counts enabled lights of all types in walk order; switching one off
        // therefore shifts the flicker phase of those after it.
        v.color = ToLinear(light->color) * std::max(light->intensity, 0.0f) *
                  FlickerFactor(light->flicker, time, lamp++);
        v.range = std::max(light->range, 0.01f);
        switch (light->type) {
            case LightType::Ambient:
                out.ambient += v.color;
                break;
            case LightType::Point: {
                const float distance = Distance(v.position, out.eye);
                // The key is the distance to the edge of the lamp's reach, negative when the eye
                // is inside it. A lamp 10 away with range 8 scores 2 and ranks before one 5 away
                // with range 1, which scores 4.
                points.emplace_back(distance - v.range, v);
                break;
            }
            case LightType::Spot: {
                // Spot lights are kept in walk order, not by distance, and those past the limit
                // are dropped. The test comes before the shadow choice, so shadowSpot can only
                // point at a spot that is really stored.
                if (out.spots.size() >= SceneView::kMaxSpotLights) break;
                // spotAngle is the full cone in degrees. An angle of 60 gives an outer edge 30
                // degrees off the axis and a fully lit core out to 22.5, so cosInner is the larger
                // of the two cosines.
                const float half = std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * kDegToRad;
                v.cosOuter = std::cos(half);
                v.cosInner = std::cos(half * 0.75f);
                if (light->castShadows && settings.shadows && out.shadowSpot < 0) {
                    // The first enabled spot that casts shadows takes the frame's single shadow
                    // view. The light is pushed further down, so the current size is already its
                    // index.
                    out.shadowSpot = static_cast<int>(out.spots.size());
                    const Mat4 lightView = LookAlong(v.position, v.direction, object.Up());
                    out.shadowViewProjection =
                        Mat4::Perspective(half * 2.0f + 0.05f, 1.0f, 0.1f, v.range) * lightView;
                }
                out.spots.push_back(v);
                break;
            }
        }
    }
    // The lamps nearest the eye (by how close their reach comes) light the view.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < points.size() && i < SceneView::kMaxPointLights; ++i)
        out.points.push_back(points[i].second);
}

std::uint32_t SceneViewBuilder::SpriteMaterial(const Sprite* sprite, Color tint) {
    const std::uint32_t packed = PackColor(tint);
    // Sprites with the same picture and the same packed tint share one material, filled in when
    // the pair first appears. Entries of a std::map do not move as others are added, so the
    // address passed to Resolve stays the same for a pair from frame to frame.
    auto [it, added] = spriteMaterials_.try_emplace({sprite, packed});
    if (added) {
        Material& m = it->second;
        // A sprite's picture is tinted as it is; its flat colour stands in only without one.
        const bool pictured = sprite && !sprite->texture.empty();
        const Color base = sprite && !pictured ? sprite->color : Color{};
        m.name = sprite ? sprite->name : "sprite";
        m.texture = pictured ? sprite->texture : "";
        m.color = {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
        m.unlit = true;
        m.transparent = true;
    }
    return materials_.Resolve(&it->second);
}

// A sprite is a picture standing in its object's XY plane, `size` metres across.
void SceneViewBuilder::GatherSprites(SceneView& out, const PoseOf& poseOf) {
    const std::uint32_t plane = meshes_.Primitive("plane");
    for (const SpriteRenderer* sprite : found_.sprites) {
        if (!sprite->Enabled()) continue;
        DrawRequest request;
        request.mesh = plane;
        request.material = SpriteMaterial(sprite->sprite.Get(), sprite->color);
        request.shader = ShaderKind::Unlit;
        request.transparent = true;
        // Read from right to left: the 1x1 plane on XZ is stretched, then stood up so that its Z
        // side runs along the object's Y, then posed. A size of (2, 3) becomes 2 wide and 3 tall.
        // This is why size.y goes into the Z scale.
        request.model = poseOf(sprite->Object()) * Mat4::Rotation(Quat::AngleAxis(-90.0f, Vec3::Right())) *
                        Mat4::Scaling({sprite->size.x, 1, sprite->size.y});
        request.localBounds = meshes_.Get(plane).bounds;
        out.draws.Add(request);
    }
}

void SceneViewBuilder::AddMerged(SceneView& out, bool shadows) {
    out.mergedPieces = statics_.PieceCount();
    for (const StaticBatches::Merged& merged : statics_.MergedMeshes()) {
        // A group whose pieces have all left stays in the list with no mesh, because pieces refer
        // to groups by index.
        if (merged.pieces == 0) continue;
        DrawRequest request;
        // No model matrix is set because the merged vertices are already in world space, and no
        // sub-mesh because a merged mesh has just one.
        request.mesh = merged.mesh;
        request.material = merged.material;
        request.shader = materials_.Get(merged.material).unlit ? ShaderKind::Unlit : ShaderKind::Lit;
        request.closedMesh = merged.cullBackFaces;
        request.localBounds = merged.bounds;
        out.draws.Add(request);
        if (shadows && merged.castShadows) out.shadowCasters.Add(request);
    }
}

// The flashlight reaches what its own view finds through the open portals: a caster in a zone
// it cannot reach throws its shadow only on surfaces the light does not reach either.
void SceneViewBuilder::GatherZones(SceneView& out) {
    out.zones.Compute(found_.zones, found_.portals, out.viewProjection, out.eye);
    // Without a shadow light the zones are cleared, so that no result from an earlier frame
    // lingers.
    if (out.shadowSpot >= 0)
        out.shadowZones.Compute(found_.zones, found_.portals, out.shadowViewProjection,
                                out.spots[out.shadowSpot].position);
    else
        out.shadowZones.Clear();
}

void SceneViewBuilder::GatherDraws(SceneView& out, const PoseOf& poseOf) {
    out.draws.Begin(out.viewProjection, out.eye, Reaches(out.points), Reaches(out.spots), &out.zones);
    const bool shadows = out.shadowSpot >= 0;
    // The caster list is given empty lamp lists, and the light's position stands where the camera
    // list has the eye.
    if (shadows)
        out.shadowCasters.Begin(out.shadowViewProjection, out.spots[out.shadowSpot].position, {}, {},
                                &out.shadowZones);
    for (const auto& [renderer, filter] : found_.renderers) {
        // A disabled renderer never reaches Covers, so its piece goes unseen this frame and
        // EndFrame takes it out of its merged mesh.
        if (!renderer->Enabled()) continue;
        const Mat4 pose = poseOf(renderer->Object());
        // Covers does more than answer: it marks the piece as seen, or removes it when something
        // about it changed. It has to be asked once per frame for each enabled renderer, with the
        // pose the renderer would be drawn at.
        if (statics_.Covers(*renderer, filter, pose)) continue;
        const std::uint32_t meshId = meshes_.Resolve(filter ? filter->mesh.Get() : nullptr);
        const MeshLibrary::Entry& mesh = meshes_.Get(meshId);
        // One request serves all sub-meshes of the renderer; the loop overwrites just the fields
        // that differ between them.
        DrawRequest request;
        request.mesh = meshId;
        request.model = pose;
        request.localBounds = mesh.bounds;
        request.closedMesh = mesh.closed;
        for (std::uint32_t sub = 0; sub < mesh.data.subMeshes.size(); ++sub) {
            request.material = DrawnMaterial(*renderer, sub, mesh, materials_);
            const Material& m = materials_.Get(request.material);
            request.shader = m.unlit ? ShaderKind::Unlit : ShaderKind::Lit;
            request.transparent = m.transparent;
            request.subMesh = sub;
            out.draws.Add(request);
            // A transparent surface casts no shadow, even when its renderer has castShadows set.
            if (shadows && renderer->castShadows && !m.transparent) out.shadowCasters.Add(request);
        }
    }
    // Must follow the loop and come before AddMerged. Pieces that left during the loop were added
    // on their own, and the rebuild here takes them out of the merged meshes, which would
    // otherwise draw them a second time.
    statics_.EndFrame();
    AddMerged(out, shadows);
    GatherSprites(out, poseOf);
    // Both lists are finished only after the merged meshes and sprites have been added.
    out.draws.Finish();
    if (shadows) out.shadowCasters.Finish();
}

}  // namespace engine::render
