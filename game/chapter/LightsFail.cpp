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
constexpr float kLongDark = LightsFail::kDarkSeconds - kFirstOff - kFirstOn - kSecondOff - kSecondOn;

}  // namespace

void LightsFail::Fail() {
    Restore();
    if (room == nullptr) {
        engine::log::Error("LightsFail on {}: no room set; nothing goes dark", Object().Path());
        return;
    }
    std::vector<engine::Light*> lights;
    room->GetComponentsInChildren(lights);
    for (engine::Light* light : lights)
        if (light->Enabled()) lamps_.emplace_back(light);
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

void LightsFail::SetLit(bool lit) {
    for (const engine::Ref<engine::Light>& lamp : lamps_)
        if (lamp != nullptr) lamp->SetEnabled(lit);
}

void LightsFail::Restore() {
    if (failing_) GetWorld().Sequences().Stop(running_);
    SetLit(true);
    lamps_.clear();
    failing_ = false;
}

void LightsFail::OnDeactivate() {
    Restore();
}

void LightsFail::Reflect(engine::TypeBuilder<LightsFail>& type) {
    type.Base<engine::Component>()
        .Field("room", &LightsFail::room)
        .Operation("Fail", &LightsFail::Fail)
        .Property("IsDark", &LightsFail::IsDark);
}

CLASPRIG_GAME_TYPE(LightsFail);
