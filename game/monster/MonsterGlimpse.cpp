#include "game/monster/MonsterGlimpse.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/TypeRegistration.h"

void MonsterGlimpse::Appear() {
    if (figure == nullptr) {
        engine::log::Error("MonsterGlimpse on {}: no figure set; nothing is seen", Object().Path());
        return;
    }
    Vanish();
    figure->SetActive(true);
    showing_ = true;
    standing_ = GetWorld().Sequences().Start(Stand(), this);
}

engine::Sequence MonsterGlimpse::Stand() {
    co_await engine::WaitSeconds{kShownSeconds};
    Hide();
}

void MonsterGlimpse::OnFrame() {
    if (!showing_ || player == nullptr) return;
    if (engine::Distance(player->Position(), Object().Position()) < vanishDistance) Vanish();
}

void MonsterGlimpse::Vanish() {
    if (showing_) GetWorld().Sequences().Stop(standing_);
    Hide();
}

void MonsterGlimpse::Hide() {
    showing_ = false;
    if (figure != nullptr) figure->SetActive(false);
}

void MonsterGlimpse::OnDeactivate() {
    Vanish();
}

void MonsterGlimpse::Reflect(engine::TypeBuilder<MonsterGlimpse>& type) {
    type.Base<engine::Component>()
        .Field("figure", &MonsterGlimpse::figure)
        .Field("player", &MonsterGlimpse::player)
        .Field("vanishDistance", &MonsterGlimpse::vanishDistance)
        .Operation("Appear", &MonsterGlimpse::Appear)
        .Property("IsShowing", &MonsterGlimpse::IsShowing);
}

CLASPRIG_GAME_TYPE(MonsterGlimpse);
