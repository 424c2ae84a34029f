#pragma once
// What one frame draws, gathered from the world without GL: the camera's matrices and fog,
// the lights that reach the view (a few nearest point and spot lights, ambient summed), the
// flashlight's shadow view, and the draw lists of the camera and of the shadow casters.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Matrix.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/VisibilityZone.h"
#include "engine/render/ZoneVisibility.h"
#include "engine/ui/Sprite.h"

namespace engine::render {

struct RenderSettings {
    bool shadows = true;   // the flashlight casts a shadow map
    float brightness = 1;  // scales the final colour before gamma
    // False draws every surface as its texture times its colour, unlit: the least a frame
    // can cost on this renderer.
    bool lighting = true;
    // False draws every piece of the level on its own, as if it could move: the frame merged
    // pieces are measured and checked against.
    bool mergeLevel = true;
};

struct ViewLight {
    Vec3 position;
    Vec3 direction = Vec3::Forward();
    Vec3 color;  // linear, intensity included
    float range = 10;
    float cosOuter = 0;  // spot lights: cosine of half the cone, and of the fully lit core
    float cosInner = 0;
};

struct SceneView {
    static constexpr std::size_t kMaxPointLights = 8;
    static constexpr std::size_t kMaxSpotLights = 4;

    bool hasCamera = false;
    Mat4 view, projection, viewProjection;
    Vec3 eye;
    Vec3 clearColor;  // linear
    Vec3 fogColor;    // linear
    float fogDensity = 0;

    Vec3 ambient;
    std::vector<ViewLight> points;
    std::vector<ViewLight> spots;
    int shadowSpot = -1;  // index into spots, -1 for none
    Mat4 shadowViewProjection;

    // What the camera and the flashlight reach through the level's zones and portals.
    ZoneVisibility zones;
    ZoneVisibility shadowZones;
    DrawList draws;
    DrawList shadowCasters;
    int mergedPieces = 0;  // pieces of the level drawn in merged meshes
};

// Where an object is drawn; the frame loop hands in one that eases moving bodies between
// physics steps.
using PoseOf = std::function<Mat4(const SceneObject&)>;
Mat4 ModelMatrix(const SceneObject& object);

class SceneViewBuilder {
  public:
    SceneViewBuilder(MeshLibrary& meshes, MaterialLibrary& materials)
        : meshes_(meshes), materials_(materials), statics_(meshes, materials) {}

    // `time` (real seconds) drives lamp flicker.
    void Build(const World& world, float aspect, double time, const RenderSettings& settings, SceneView& out,
               const PoseOf& poseOf = ModelMatrix);

  private:
    // The drawing components of the active objects, found in one walk of the world that
    // tells components apart by their registered type (a pointer compare) rather than by
    // casting each one against each kind.
    struct Found {
        const Camera* camera = nullptr;
        std::vector<const Light*> lights;
        std::vector<std::pair<const MeshRenderer*, const MeshFilter*>> renderers;
        std::vector<const SpriteRenderer*> sprites;
        std::vector<Bounds> zones;
        std::vector<PortalQuad> portals;
    };
    void Collect(const World& world);
    void AddZone(const VisibilityZone& zone);
    void AddPortal(const VisibilityPortal& portal);
    void GatherCamera(float aspect, SceneView& out, const PoseOf& poseOf);
    void GatherLights(double time, const RenderSettings& settings, SceneView& out);
    void GatherZones(SceneView& out);
    void GatherDraws(SceneView& out, const PoseOf& poseOf);
    void AddMerged(SceneView& out, bool shadows);
    void GatherSprites(SceneView& out, const PoseOf& poseOf);
    std::uint32_t SpriteMaterial(const Sprite* sprite, Color tint);

    MeshLibrary& meshes_;
    MaterialLibrary& materials_;
    StaticBatches statics_;
    Found found_;
    std::map<std::pair<const Sprite*, std::uint32_t>, Material> spriteMaterials_;
};

Vec3 ToLinear(Color color);

}  // namespace engine::render
