/*
 * Lists for reflection the data members that decide how level objects look, one Reflect method per
 * type.
 */
#include "game/interactables/Material.h"
#include "game/interactables/MeshFilter.h"
#include "game/interactables/MeshRenderer.h"
#include "game/interactables/SpriteRenderer.h"

namespace scenery {

// Material is a plain struct, not a component, so it names no base, unlike the three types below.
void Material::Reflect(engine::TypeBuilder<Material>& type) {
    type.Field("name", &Material::name).Field("color", &Material::color);
}

void MeshRenderer::Reflect(engine::TypeBuilder<MeshRenderer>& type) {
    type.Base<engine::Component>().Field("materials", &MeshRenderer::materials);
}

void MeshFilter::Reflect(engine::TypeBuilder<MeshFilter>& type) {
    type.Base<engine::Component>().Field("mesh", &MeshFilter::mesh);
}

void SpriteRenderer::Reflect(engine::TypeBuilder<SpriteRenderer>& type) {
    type.Base<engine::Component>().Field("sprite", &SpriteRenderer::sprite);
}

}  // namespace scenery
