/*
 * Turns a hand's touch into a turn: the trigger gives the owning computer this button's code and
 * starts its turn, and the computer raises the button again from its ResetState. Until Init has
 * set an owner, touches do nothing.
 */
#include "game/minigames/RPSButton.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "game/core/PlayerTouch.h"
#include "game/core/TypeRegistration.h"
#include "game/minigames/RPSComputer.h"

void RPSButton::Init(engine::Ref<RPSComputer> owner, int index) {
    owner_ = owner;
    index_ = index;
}

void RPSButton::OnPress_Anim() {
    MoveToHeight(kPressedY);
}

void RPSButton::OnReset_Anim() {
    MoveToHeight(kRestY);
}

void RPSButton::MoveToHeight(float y) {
    // Starting from the current local position keeps x and z, so the tween changes the height
    // alone.
    engine::Vec3 target = Object().LocalPosition();
    target.y = y;
    engine::DoLocalMove(Object(), target, kMoveSeconds, {.ease = engine::Ease::Linear});
}

void RPSButton::OnTriggerEnter(const engine::Contact& contact) {
    if (owner_ == nullptr || owner_->isLoadingResult) return;
    // Only a thrown hand answers; the player's body leaning on a button does not.
    if (!IsHandTouch(contact)) return;
    OnPress_Anim();
    // Has to be set before StartTurn, because the turn works out its outcome from selectedAnswer.
    owner_->selectedAnswer = index_;
    owner_->StartTurn();
}

void RPSButton::Reflect(engine::TypeBuilder<RPSButton>& type) {
    type.Base<engine::Component>()
        .Field("_owner", &RPSButton::owner_, 0)
        .Field("_index", &RPSButton::index_, 0)
        .Operation("Init", &RPSButton::Init)
        .Operation("OnPress_Anim", &RPSButton::OnPress_Anim)
        .Operation("OnReset_Anim", &RPSButton::OnReset_Anim);
}

CLASPRIG_GAME_TYPE(RPSButton);
