#include "game/monster/Grimble.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/ObjectTweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/TypeRegistration.h"
#include "game/player/MyPlayer.h"
#include "game/ui/ingame/PlayerCaught.h"
#include "game/ui/ingame/RevivePanel.h"

namespace {

// Its pale eyes, in the hood above its feet: where the caught player's camera turns to.
constexpr float kEyeHeight = 2.38f;
// The catch's beats: the turn to its eyes, then the lunge, then dark until the panel opens.
constexpr float kTurnSeconds = 0.3f;
constexpr float kLungeSeconds = 0.3f;
static_assert(kTurnSeconds + kLungeSeconds < Grimble::kCatchSeconds);
// How far of the way from its eyes to the camera the lunge carries its body.
constexpr float kLungeShare = 0.6f;
// Fog this thick leaves nothing of the level but black: the cut to dark.
constexpr float kDarkFogDensity = 1000.0f;

}  // namespace

void Grimble::OnCreate() {
    // Created with its chapter: the opening of a chapter, resumed or fresh, starts the grace.
    StartGrace();
}

void Grimble::StartGrace() {
    graceEndsAt_ = GetWorld().GetTime().time + kGraceSeconds;
}

bool Grimble::HoldsStill() const {
    return GetWorld().GetTime().time < graceEndsAt_;
}

void Grimble::OnFirstFrame() {
    // Subscribed from the first frame, not from creation: a monster the chapter keeps disabled
    // from the start only joins in once it is first enabled.
    engine::Ref<Grimble> self = this;
    reviveListener_ = RevivePanel::OnRevive(GetWorld()).Add([self] {
        if (Grimble* grimble = self.Get()) grimble->Reset();
    });
    listening_ = true;
}

void Grimble::OnDeactivate() {
    // Switched off mid-catch (its sequence stops with it): the player is not left frozen.
    EndCatch();
}

void Grimble::OnDestroyed() {
    if (listening_) RevivePanel::OnRevive(GetWorld()).Remove(reviveListener_);
    listening_ = false;
}

void Grimble::OnPhysicsStep() {
    // Holding still is heading for where it stands: the agent stays put and keeps no older walk.
    // A catch holds it too, face to face with the player.
    agent->SetDestination(HoldsStill() || catching_ ? Object().Position() : player->Position());
}

void Grimble::OnCollisionEnter(const engine::Contact& contact) {
    if (catching_ || !TouchCatchesPlayer(contact)) return;
    // The catch is heard as well as seen: it roars in the player's face.
    SoundManager::Play(AudioKey::Grimble_Growl, Object().Position());
    GetWorld().Sequences().Start(Catch(), this);
}

engine::Sequence Grimble::Catch() {
    catching_ = true;
    caughtPlayer_ = GetWorld().FindFirst<MyPlayer>();
    engine::SceneObject* body = Object().FindChild("Body");
    engine::Camera* camera = nullptr;
    if (MyPlayer* caught = caughtPlayer_.Get()) {
        caught->StopControls();
        engine::SceneObject& eye = caught->OrbitCamera->Object();
        camera = eye.GetComponent<engine::Camera>();
        if (camera != nullptr) fogDensityBeforeCatch_ = camera->fogDensity;
        const engine::Vec3 eyes = Object().Position() + engine::Vec3::Up() * kEyeHeight;
        engine::DoRotate(eye, engine::Quat::LookRotation(eyes - eye.Position()), kTurnSeconds);
        if (body != nullptr)
            engine::DoMove(*body, body->Position() + (eye.Position() - eyes) * kLungeShare, kLungeSeconds,
                           {.delay = kTurnSeconds, .ease = engine::Ease::InQuad});
    }
    co_await engine::WaitSeconds{kTurnSeconds + kLungeSeconds};
    if (camera != nullptr) camera->fogDensity = kDarkFogDensity;
    co_await engine::WaitSeconds{kCatchSeconds - kTurnSeconds - kLungeSeconds};
    catching_ = false;
    OpenRevivePanelOnce();
}

void Grimble::EndCatch() {
    catching_ = false;
    if (engine::SceneObject* body = Object().FindChild("Body")) {
        engine::KillTweensOf(*body);
        body->SetLocalPosition(engine::Vec3{});
    }
    MyPlayer* caught = caughtPlayer_.Get();
    caughtPlayer_ = nullptr;
    if (caught == nullptr) return;
    if (auto* camera = caught->OrbitCamera->Object().GetComponent<engine::Camera>())
        camera->fogDensity = fogDensityBeforeCatch_;
    caught->GiveControlsBack();
}

void Grimble::Reset() {
    GetWorld().Sequences().StopOwnedBy(this);
    EndCatch();
    agent->updatePosition = false;
    Object().SetRotation(lastQuestPos->Rotation());
    agent->Teleport(lastQuestPos->Position());
    agent->updatePosition = true;
    StartGrace();
}

void Grimble::TransportTo(engine::Vec3 position, engine::Quat rotation) {
    agent->updatePosition = false;
    Object().SetPosition(position);
    Object().SetRotation(rotation);
    agent->Teleport(position);
    agent->updatePosition = true;
}

void Grimble::Reflect(engine::TypeBuilder<Grimble>& type) {
    type.Base<engine::Component>()
        .Field("player", &Grimble::player)
        .Field("animator", &Grimble::animator)
        .Field("agent", &Grimble::agent)
        .Field("lastQuestPos", &Grimble::lastQuestPos)
        .Field("collider", &Grimble::collider)
        .Operation("Reset", &Grimble::Reset)
        .Operation("TransportTo", &Grimble::TransportTo)
        .Property("HoldsStill", &Grimble::HoldsStill)
        .Property("IsCatching", &Grimble::IsCatching);
}

CLASPRIG_GAME_TYPE(Grimble);
