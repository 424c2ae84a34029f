/*
 * Makes a sign look lit or dark by swapping the material on its own object's mesh. `lit` is never
 * written here, so Designed() still tells how the sign was hung after any number of calls.
 */
#include "game/chapter/LitSign.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TypeRegistration.h"

void LitSign::Show(bool shining) {
    auto* face = Object().GetComponent<engine::MeshRenderer>();
    if (face == nullptr) {
        engine::log::Error("LitSign on {}: no face to light (the object draws no mesh)", Object().Path());
        return;
    }
    // Just the first material slot changes; an empty list gains one entry.
    const engine::Asset<engine::Material>& material = shining ? litMaterial : darkMaterial;
    if (face->materials.empty())
        face->materials.push_back(material);
    else
        face->materials.front() = material;
}

void LitSign::Reflect(engine::TypeBuilder<LitSign>& type) {
    type.Base<engine::Component>()
        .Field("litMaterial", &LitSign::litMaterial)
        .Field("darkMaterial", &LitSign::darkMaterial)
        .Field("lit", &LitSign::lit);
}

CLASPRIG_GAME_TYPE(LitSign);
