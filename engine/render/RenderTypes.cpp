/*
 * Describes the drawing types to the engine's reflection: the Reflect functions pair field names
 * with member pointers, and one registration call enters the nine types under their own names.
 * Light types are stored as words instead of numbers, through a codec whose two directions share
 * one table. Reading throws on a word that is not in the table, while writing a value that is not
 * in it leaves null.
 */
#include "engine/render/RenderTypes.h"

#include <array>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VisibilityZone.h"

namespace engine {
namespace {
// Read and Write both search this table, so a new light type needs a row here. The error texts in
// Read spell the names out themselves and have to be extended along with it.
constexpr std::array<std::pair<LightType, const char*>, 3> kLightTypeNames{{
    {LightType::Point, "Point"},
    {LightType::Spot, "Spot"},
    {LightType::Ambient, "Ambient"},
}};
}  // namespace

void Codec<LightType>::Read(const Json& j, LightType& out, ReadContext&) {
    if (!j.is_string()) codec_detail::WrongType(j, "a light type (\"Point\", \"Spot\" or \"Ambient\")");
    const std::string name = j.get<std::string>();
    for (const auto& [type, typeName] : kLightTypeNames) {
        // The match is exact, case included: "Spot" is found, "spot" runs through the table and
        // ends in the throw below. `out` is assigned only on a match, so a failed read leaves it
        // as it was.
        if (name == typeName) {
            out = type;
            return;
        }
    }
    throw FieldError("unknown light type \"" + name + "\" (expected \"Point\", \"Spot\" or \"Ambient\")");
}

void Codec<LightType>::Write(const LightType& v, Json& out, WriteContext&) {
    // Null is set first so that a value without a table row still gives a defined result. Read
    // would not take that null back, since it accepts strings only.
    out = nullptr;
    for (const auto& [type, typeName] : kLightTypeNames) {
        if (type == v) out = typeName;
    }
}

// The quoted names are separate from the C++ member names: renaming a member leaves its field name
// as it was, while changing the string changes the name the field is known by.
void Material::Reflect(TypeBuilder<Material>& type) {
    type.Field("name", &Material::name)
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("emission", &Material::emission)
        .Field("shininess", &Material::shininess)
        .Field("unlit", &Material::unlit)
        .Field("transparent", &Material::transparent);
}

void Mesh::Reflect(TypeBuilder<Mesh>& type) {
    type.Field("name", &Mesh::name)
        .Field("primitive", &Mesh::primitive)
        .Field("file", &Mesh::file)
        .Field("color", &Mesh::color);
}

// Components name Component as their base before adding their own fields; Material and Mesh above
// have no such base.
void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) {
    type.Base<Component>().Field("mesh", &MeshFilter::mesh);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Base<Component>()
        .Field("materials", &MeshRenderer::materials)
        .Field("castShadows", &MeshRenderer::castShadows);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& type) {
    type.Base<Component>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size)
        .Field("color", &SpriteRenderer::color);
}

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Base<Component>()
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("castShadows", &Light::castShadows)
        .Field("flicker", &Light::flicker);
}

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Base<Component>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("clearColor", &Camera::clearColor)
        .Field("fogColor", &Camera::fogColor)
        .Field("fogDensity", &Camera::fogDensity);
}

void VisibilityZone::Reflect(TypeBuilder<VisibilityZone>& type) {
    type.Base<Component>().Field("center", &VisibilityZone::center).Field("size", &VisibilityZone::size);
}

void VisibilityPortal::Reflect(TypeBuilder<VisibilityPortal>& type) {
    type.Base<Component>()
        .Field("center", &VisibilityPortal::center)
        .Field("size", &VisibilityPortal::size)
        .Field("open", &VisibilityPortal::open);
}

// SceneViewBuilder::Collect tells the seven component types here apart by their registry entries
// and keeps those pointers from its first call on, so registration belongs before the first frame
// is built.
void RegisterRenderTypes() {
    Register<Material>("Material");
    Register<Mesh>("Mesh");
    Register<MeshFilter>("MeshFilter");
    Register<MeshRenderer>("MeshRenderer");
    Register<SpriteRenderer>("SpriteRenderer");
    Register<Light>("Light");
    Register<Camera>("Camera");
    Register<VisibilityZone>("VisibilityZone");
    Register<VisibilityPortal>("VisibilityPortal");
}

}  // namespace engine
