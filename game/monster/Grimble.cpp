#include "game/monster/Grimble.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/audio/SoundManager.h"
#include "game/core/TypeRegistration.h"
#include "game/ui/ingame/PlayerCaught.h"
#include "game/ui/ingame/RevivePanel.h"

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

void Grimble::OnDestroyed() {
    if (listening_) RevivePanel::OnRevive(GetWorld()).Remove(reviveListener_);
    listening_ = false;
}

void Grimble::OnPhysicsStep() {
    // Holding still is heading for where it stands: the agent stays put and keeps no older walk.
    agent->SetDestination(HoldsStill() ? Object().Position() : player->Position());
}

void Grimble::OnCollisionEnter(const engine::Contact& contact) {
    // The catch is heard as well as seen: it roars in the player's face.
    if (CatchPlayerOnTouch(contact)) SoundManager::Play(AudioKey::Grimble_Growl, Object().Position());
}

void Grimble::Reset() {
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
        .Property("HoldsStill", &Grimble::HoldsStill);
}

CLASPRIG_GAME_TYPE(Grimble);
