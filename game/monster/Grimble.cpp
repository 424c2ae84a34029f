#include "game/monster/Grimble.h"

#include <optional>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/KinematicMotor.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/ObjectTweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/TypeRegistration.h"
#include "game/monster/Sight.h"
#include "game/player/MyPlayer.h"
#include "game/ui/ingame/PlayerCaught.h"
#include "game/ui/ingame/RevivePanel.h"

namespace {

// Its pale eyes, in the hood above its feet: where the caught player's camera turns to.
constexpr float kEyeHeight = 2.38f;
// Where it looks for a player without a camera: the middle of a crouched player's capsule.
constexpr float kPlayerBodyHeight = 0.5f;
// How far past the player the chase aims. The agent eases off over the last metre of its walk
// (twice its 0.5 m radius), and the catch comes when the centres are 0.9 m apart: aimed at the
// player, it would trail a player walking a little slower than it by a few centimetres for
// ever. Aimed this far beyond, the rest of its walk at the touch is still longer than a metre.
constexpr float kChaseLead = 0.5f;
// Slower than this over the mesh it stands rather than runs.
constexpr float kRunningSpeed = 0.5f;
// The height at which the way past the player is checked for walls.
constexpr float kKneeHeight = 0.5f;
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

engine::Vec3 Grimble::EyePosition() const {
    return Object().Position() + engine::Vec3::Up() * kEyeHeight;
}

namespace {

bool IsPartOf(const engine::SceneObject* object, const engine::SceneObject& whole) {
    for (; object != nullptr; object = object->Parent())
        if (object == &whole) return true;
    return false;
}

// What the monster looks at: the player's eyes, or their body when they have no camera.
engine::Vec3 LookedAt(engine::SceneObject& player) {
    const MyPlayer* me = player.GetComponent<MyPlayer>();
    if (me != nullptr && me->OrbitCamera != nullptr) return me->OrbitCamera->Object().Position();
    return player.Position() + engine::Vec3::Up() * kPlayerBodyHeight;
}

}  // namespace

bool Grimble::SeesPlayer() const {
    if (player == nullptr) return false;
    const engine::Vec3 eyes = EyePosition();
    const engine::Vec3 toPlayer = LookedAt(*player) - eyes;
    const float distance = toPlayer.Length();
    if (distance <= 0.0f) return true;
    // Its own body never hides the player.
    std::vector<engine::BodyId> own;
    if (collider != nullptr) own.push_back(collider->Body());
    const std::optional<engine::RaycastHit> hit = FirstSolidHit(GetWorld(), eyes, toPlayer, distance, own);
    return !hit || IsPartOf(hit->object.Get(), *player);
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
    agent->SetDestination(HoldsStill() || catching_ ? Object().Position() : ChaseTarget());
    if (animator != nullptr && animator->CurrentState() != BodyState()) animator->Play(BodyState());
}

const char* Grimble::BodyState() const {
    if (catching_) return "Lunge";
    if (HoldsStill() || agent->Velocity().Length() < kRunningSpeed) return "Idle";
    return "Run";
}

engine::Vec3 Grimble::ChaseTarget() const {
    const engine::Vec3 at = player->Position();
    engine::Vec3 away = engine::ProjectOnPlane(at - Object().Position(), engine::Vec3::Up());
    const float apart = away.Length();
    if (apart <= 0.0f) return at;
    away = away / apart;
    // Never through a wall behind the player: the point would fall on the mesh beyond it. A
    // player backed against a wall walks away no more, so aiming at them is enough there.
    std::vector<engine::BodyId> own;
    if (const auto* motor = player->GetComponent<engine::KinematicMotor>()) own.push_back(motor->Body());
    if (FirstSolidHit(GetWorld(), at + engine::Vec3::Up() * kKneeHeight, away, kChaseLead, own)) return at;
    return at + away * kChaseLead;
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
    if (animator != nullptr) animator->Play(BodyState());
    engine::Camera* camera = nullptr;
    if (MyPlayer* caught = caughtPlayer_.Get()) {
        caught->StopControls();
        engine::SceneObject& eye = caught->OrbitCamera->Object();
        camera = eye.GetComponent<engine::Camera>();
        if (camera != nullptr) fogDensityBeforeCatch_ = camera->fogDensity;
        const engine::Vec3 eyes = EyePosition();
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
        .Property("IsCatching", &Grimble::IsCatching)
        .Property("SeesPlayer", &Grimble::SeesPlayer);
}

CLASPRIG_GAME_TYPE(Grimble);
