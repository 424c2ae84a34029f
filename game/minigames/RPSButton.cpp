/*
 * Turns a hand entering the button's trigger into an answer for the owning computer, which later
 * raises the button again through OnReset_Anim.
 */
#include "game/minigames/RPSButton.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "game/minigames/RPSComputer.h"
#include "game/quests/PlayerTouch.h"

void RPSButton::Init(engine::Ref<RPSComputer> owner, int index) {
    _owner = owner;
    _index = index;
}

void RPSButton::OnPress_Anim() {
    MoveToHeight(kPressedY);
}

void RPSButton::OnReset_Anim() {
    MoveToHeight(kRestY);
}

// Only y changes, so the button keeps its place sideways under its parent.
void RPSButton::MoveToHeight(float y) {
    engine::Vec3 target = Object().LocalPosition();
    target.y = y;
    engine::DoLocalMove(Object(), target, kMoveSeconds, {.ease = engine::Ease::Linear});
}

void RPSButton::OnTriggerEnter(const engine::Contact& contact) {
    // Without Init there is no owner to answer to. During a turn a second hand is ignored, so it
    // cannot replace the answer.
    if (_owner == nullptr || _owner->isLoadingResult) return;
    // Only a thrown hand answers; the player's body leaning on a button does not.
    if (!IsHandTouch(contact)) return;
    OnPress_Anim();
    // Must be set before StartTurn, because the turn reads selectedAnswer.
    _owner->selectedAnswer = _index;
    _owner->StartTurn();
}

void RPSButton::Reflect(engine::TypeBuilder<RPSButton>& type) {
    type.Base<engine::Component>()
        .Field("_owner", &RPSButton::_owner, 0)
        .Field("_index", &RPSButton::_index, 0)
        .Operation("Init", &RPSButton::Init)
        .Operation("OnPress_Anim", &RPSButton::OnPress_Anim)
        .Operation("OnReset_Anim", &RPSButton::OnReset_Anim);
}
