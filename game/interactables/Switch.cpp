/*
 * Plays a click and swaps materials on the switch and its lamp when the base class collects it.
 * Unlike the base look, this one leaves the object active, so the switch stays visible. The
 * materials follow state_, which the base class sets before calling OnCollected.
 */
#include "game/interactables/Switch.h"

#include "engine/core/Reflection.h"
#include "game/audio/SoundManager.h"
#include "game/core/TypeRegistration.h"

void Switch::OnCollected(bool isInit) {
    if (!isInit) SoundManager::Play(AudioKey::Switch);
    ShowFirstMaterial(*switchMesh, state_ ? onSwitchMaterial : defaultMaterial);
    ShowFirstMaterial(*lightMesh, state_ ? onLightMaterial : defaultMaterial);
}

void Switch::ShowFirstMaterial(engine::MeshRenderer& mesh, const engine::Asset<engine::Material>& material) {
    // Calling front() on an empty vector is undefined, so a mesh without materials gains its first
    // one here; otherwise only sub-mesh 0 changes.
    if (mesh.materials.empty()) {
        mesh.materials.push_back(material);
    } else {
        mesh.materials.front() = material;
    }
}

void Switch::Reflect(engine::TypeBuilder<Switch>& type) {
    type.Base<CollectableObject>()
        .Field("switchMesh", &Switch::switchMesh)
        .Field("lightMesh", &Switch::lightMesh)
        .Field("defaultMaterial", &Switch::defaultMaterial)
        .Field("onSwitchMaterial", &Switch::onSwitchMaterial)
        .Field("onLightMaterial", &Switch::onLightMaterial);
}

CLASPRIG_CONTENT_KIND(Switch);
