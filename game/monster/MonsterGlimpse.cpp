/*
 * Appear switches the figure on and starts Stand, which checks InPlayersView once a frame, then
 * waits out the shown time and hides the figure. OnFrame and OnDeactivate can cut this short
 * through Vanish. showing_ is true while Stand is running, so it tells Vanish whether standing_
 * still needs stopping.
 */
#include "game/monster/MonsterGlimpse.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/KinematicMotor.h"
#include "game/core/TypeRegistration.h"
#include "game/monster/Sight.h"
#include "game/player/MyPlayer.h"

namespace {

// Seen is within this many degrees of the middle of the view, looking at its chest, with
// nothing solid between.
constexpr float kInViewDegrees = 30.0f;
constexpr float kChestHeight = 1.6f;

}  // namespace

void MonsterGlimpse::Appear() {
    if (figure == nullptr) {
        engine::log::Error("MonsterGlimpse on {}: no figure set; nothing is seen", Object().Path());
        return;
    }
    // A repeated Appear must stop the earlier Stand first, or its Hide would switch the figure off
    // partway through the new showing.
    Vanish();
    figure->SetActive(true);
    showing_ = true;
    standing_ = GetWorld().Sequences().Start(Stand(), this);
}

engine::Sequence MonsterGlimpse::Stand() {
    const double givesUpAt = GetWorld().GetTime().time + kLongestUnseenSeconds;
    while (!InPlayersView() && GetWorld().GetTime().time < givesUpAt)
        co_await engine::WaitFrame{};
    co_await engine::WaitSeconds{kShownSeconds};
    // Hide rather than Vanish: showing_ is still true here, so Vanish would make the sequence stop
    // itself.
    Hide();
}

bool MonsterGlimpse::InPlayersView() const {
    const MyPlayer* me = player != nullptr ? player->GetComponent<MyPlayer>() : nullptr;
    // With no player or camera to test, it counts as seen, so the shown time starts at once.
    if (me == nullptr || me->OrbitCamera == nullptr) return true;
    const engine::SceneObject& eye = me->OrbitCamera->Object();
    const engine::Vec3 toFigure = Object().Position() + engine::Vec3::Up() * kChestHeight - eye.Position();
    const float distance = toFigure.Length();
    if (distance <= 0.0f) return true;
    // Between unit vectors the dot product is the cosine of their angle: cos 30° is about 0.87,
    // and a smaller value lies outside the cone.
    if (engine::Dot(eye.Forward(), toFigure / distance) < std::cos(kInViewDegrees * engine::kDegToRad))
        return false;
    // In the middle of the view, and not behind a wall.
    std::vector<engine::BodyId> own;
    // The player's own body must not count as a wall.
    if (const auto* motor = player->GetComponent<engine::KinematicMotor>()) own.push_back(motor->Body());
    return !FirstSolidHit(GetWorld(), eye.Position(), toFigure, distance, own);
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
