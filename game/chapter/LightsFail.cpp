/*
 * Makes the lit lamps of a room stutter, go dark and come back. Fail records each lamp with its
 * lit materials in lamps_ and starts the Stutter sequence, which flips the whole list through
 * SetLit. Restore is the way out at any moment: it stops a running sequence, relights what was
 * recorded and empties the list.
 */
#include "game/chapter/LightsFail.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/TypeRegistration.h"

namespace {

// Off and on again, in scaled seconds: two stutters, then the long dark; they add up to
// LightsFail::kDarkSeconds.
constexpr float kFirstOff = 0.12f;
constexpr float kFirstOn = 0.08f;
constexpr float kSecondOff = 0.2f;
constexpr float kSecondOn = 0.06f;
// The four steps above take 0.46 seconds, so kDarkSeconds has to stay larger than that for a long
// dark to remain.
constexpr float kLongDark = LightsFail::kDarkSeconds - kFirstOff - kFirstOn - kSecondOff - kSecondOn;

bool Glows(const engine::Asset<engine::Material>& material) {
    if (material == nullptr) return false;
    const engine::Color& e = material->emission;
    return material->unlit || e.r > 0 || e.g > 0 || e.b > 0;
}

// The lamp's fitting, which holds its bulb: drawn by the light's own object or the one it hangs from.
engine::MeshRenderer* FittingOf(engine::Light& light) {
    if (auto* own = light.Object().GetComponent<engine::MeshRenderer>()) return own;
    engine::SceneObject* parent = light.Object().Parent();
    return parent != nullptr ? parent->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

// Restoring first matters when a failure is still running: otherwise lights that are off at that
// moment would be skipped, and bulbOff could be recorded as a lit material.
void LightsFail::Fail() {
    Restore();
    if (room == nullptr) {
        engine::log::Error("LightsFail on {}: no room set; nothing goes dark", Object().Path());
        return;
    }
    if (bulbOff == nullptr)
        engine::log::Error("LightsFail on {}: no bulbOff material set; the bulbs keep glowing",
                           Object().Path());
    std::vector<engine::Light*> lights;
    room->GetComponentsInChildren(lights);
    // Only lights that are on now are recorded, so a lamp that was already off is not switched on
    // at the end.
    for (engine::Light* light : lights)
        if (light->Enabled()) Remember(*light);
    failing_ = true;
    running_ = GetWorld().Sequences().Start(Stutter(), this);
}

engine::Sequence LightsFail::Stutter() {
    SetLit(false);
    co_await engine::WaitSeconds{kFirstOff};
    SetLit(true);
    co_await engine::WaitSeconds{kFirstOn};
    SetLit(false);
    co_await engine::WaitSeconds{kSecondOff};
    SetLit(true);
    co_await engine::WaitSeconds{kSecondOn};
    SetLit(false);
    co_await engine::WaitSeconds{kLongDark};
    SetLit(true);
    lamps_.clear();
    failing_ = false;
}

void LightsFail::Remember(engine::Light& light) {
    // The materials are copied while the lamp is lit; SetLit needs them to find the bulb slots and
    // to put them back.
    Lamp lamp{.light = &light, .fitting = FittingOf(light), .litMaterials = {}};
    if (lamp.fitting != nullptr) lamp.litMaterials = lamp.fitting->materials;
    lamps_.push_back(std::move(lamp));
}

void LightsFail::SetLit(bool lit) {
    for (Lamp& lamp : lamps_) {
        if (lamp.light != nullptr) lamp.light->SetEnabled(lit);
        engine::MeshRenderer* fitting = lamp.fitting.Get();
        // If the number of materials has changed since the copy, the slots no longer match and the
        // fitting is left alone. The light itself has been switched by then.
        if (fitting == nullptr || bulbOff == nullptr || fitting->materials.size() != lamp.litMaterials.size())
            continue;
        // Tests the recorded material, not the present one, which may be bulbOff and not glow.
        // With a plain metal in slot 0 and a glowing bulb in slot 1, only slot 1 is swapped.
        for (std::size_t i = 0; i < fitting->materials.size(); ++i)
            if (Glows(lamp.litMaterials[i])) fitting->materials[i] = lit ? lamp.litMaterials[i] : bulbOff;
    }
}

void LightsFail::Restore() {
    // Stopped before relighting, so no later step of the sequence can darken the lamps again. With
    // no failure running, lamps_ is empty and the rest changes nothing.
    if (failing_) GetWorld().Sequences().Stop(running_);
    SetLit(true);
    lamps_.clear();
    failing_ = false;
}

// Relights the lamps when the component goes inactive mid-failure, without counting on the
// sequence to reach its last step.
void LightsFail::OnDeactivate() {
    Restore();
}

void LightsFail::Reflect(engine::TypeBuilder<LightsFail>& type) {
    type.Base<engine::Component>()
        .Field("room", &LightsFail::room)
        .Field("bulbOff", &LightsFail::bulbOff)
        .Operation("Fail", &LightsFail::Fail)
        .Property("IsDark", &LightsFail::IsDark);
}

CLASPRIG_GAME_TYPE(LightsFail);
