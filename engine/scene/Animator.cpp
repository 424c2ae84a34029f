#include "engine/scene/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& type) {
    type.Field("from", &AnimatorTransition::from)
        .Field("trigger", &AnimatorTransition::trigger)
        .Field("to", &AnimatorTransition::to);
}

bool Animator::HasState(const std::string& state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

void Animator::OnCreate() {
    if (!defaultState.empty() && !HasState(defaultState)) {
        log::Error("Animator on '{}': default state '{}' is not among its states; starting in the first",
                   Object().Path(), defaultState);
        defaultState.clear();
    }
    current_ = !defaultState.empty() ? defaultState : states.empty() ? std::string() : states.front();
    for (const AnimatorTransition& t : transitions) {
        const bool anyState = t.from.empty() || t.from == "*";
        if ((!anyState && !HasState(t.from)) || !HasState(t.to))
            log::Error(
                "Animator on '{}': transition '{}' -> '{}' on '{}' names an unknown state; it never fires",
                Object().Path(), t.from, t.to, t.trigger);
    }
}

bool Animator::Fire(const std::string& trigger) {
    for (const AnimatorTransition& t : transitions) {
        const bool anyState = t.from.empty() || t.from == "*";
        if (t.trigger != trigger || (!anyState && t.from != current_) || !HasState(t.to)) continue;
        current_ = t.to;
        stateTime_ = 0;
        return true;
    }
    return false;
}

bool Animator::SetTrigger(const std::string& trigger) {
    if (IsActiveAndEnabled()) return Fire(trigger);
    if (std::find(pendingTriggers_.begin(), pendingTriggers_.end(), trigger) == pendingTriggers_.end())
        pendingTriggers_.push_back(trigger);
    return false;
}

void Animator::ResetTrigger(const std::string& trigger) {
    std::erase(pendingTriggers_, trigger);
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        log::Error("Animator on '{}': no state '{}' to play", Object().Path(), state);
        return;
    }
    current_ = state;
    stateTime_ = 0;
}

void Animator::OnFrame() {
    if (!pendingTriggers_.empty()) {
        auto pending = std::move(pendingTriggers_);
        pendingTriggers_.clear();
        for (const std::string& trigger : pending)
            Fire(trigger);
    }
    stateTime_ += GetWorld().GetTime().deltaTime;
}

void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.Base<Component>()
        .Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("transitions", &Animator::transitions)
        .Property("currentState", &Animator::CurrentState)
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("Play", &Animator::Play);
}

}  // namespace engine
