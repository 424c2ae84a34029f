#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/render/Material.h"

// A sign that can shine by itself: lit, its face (its object's mesh) wears `litMaterial` and
// reads in the dark; dark, it wears `darkMaterial` and shows only where a lamp reaches it. The chapter's way
// lights light the signs of the current goal's area and put out those of the areas cleared behind.
class LitSign : public engine::Component {
  public:
    engine::Asset<engine::Material> litMaterial;
    engine::Asset<engine::Material> darkMaterial;
    bool lit = false;  // as the level designer hung it

    // Lit or dark; back to how it was hung with Show(Designed()).
    void Show(bool shining);
    bool Designed() const { return lit; }

    static void Reflect(engine::TypeBuilder<LitSign>& type);
};
