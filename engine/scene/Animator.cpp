/*
 * Tracks the current state and the time spent in it, and poses objects from that state's clip.
 * OnCreate chooses the first state and logs bad data but leaves the faulty transitions and clips
 * in their lists, so the methods that run later check again. Fire and Play switch state and
 * restart its time. OnFrame first fires the triggers kept while disabled, then advances the time
 * and applies the pose, so a new state shows in the same frame.
 */
#include "engine/scene/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/AnimationClip.h"

namespace engine {

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& type) {
    type.Field("from", &AnimatorTransition::from)
        .Field("trigger", &AnimatorTransition::trigger)
        .Field("to", &AnimatorTransition::to);
}

void AnimatorClip::Reflect(TypeBuilder<AnimatorClip>& type) {
    type.Field("state", &AnimatorClip::state).Field("clip", &AnimatorClip::clip);
}

namespace {

// "Arm/Hand" below `root`; an empty path is the root itself.
SceneObject* FindBelow(SceneObject& root, std::string_view path) {
    SceneObject* object = &root;
    while (object && !path.empty()) {
        const std::size_t slash = path.find('/');
        // For "Arm/Hand" the first pass finds "Arm" and leaves "Hand"; the second finds "Hand" and
        // leaves an empty path, which ends the loop. Without a slash, substr takes the whole rest.
        // A missing child gives null and ends it too.
        object = object->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return object;
}

}  // namespace

bool Animator::HasState(const std::string& state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

void Animator::OnCreate() {
    if (!defaultState.empty() && !HasState(defaultState)) {
        log::Error("Animator on '{}': default state '{}' is not among its states; starting in the first",
                   Object().Path(), defaultState);
        defaultState.clear();
    }
    // With no states listed the current state is the empty string.
    current_ = !defaultState.empty() ? defaultState : states.empty() ? std::string() : states.front();
    for (const AnimatorTransition& t : transitions) {
        const bool anyState = t.from.empty() || t.from == "*";
        if ((!anyState && !HasState(t.from)) || !HasState(t.to))
            log::Error(
                "Animator on '{}': transition '{}' -> '{}' on '{}' names an unknown state; it never fires",
                Object().Path(), t.from, t.to, t.trigger);
    }
    CheckClips();
}

void Animator::CheckClips() const {
    for (const AnimatorClip& entry : clips) {
        if (!HasState(entry.state))
            log::Error("Animator on '{}': clip \"{}\" is given to an unknown state '{}'; it never plays",
                       Object().Path(), entry.clip.Name(), entry.state);
        if (entry.clip && !(entry.clip->length > 0))
            log::Error(
                "Animator on '{}': clip \"{}\" field \"length\" is {} s, not above 0; it holds its first "
                "pose",
                Object().Path(), entry.clip.Name(), entry.clip->length);
        // An unset clip gives an empty list, so the loop body never dereferences it. The temporary
        // list lives until the loop ends.
        for (const ClipTrack& track : entry.clip ? entry.clip->tracks : std::vector<ClipTrack>{}) {
            if (!FindBelow(Object(), track.path))
                log::Error(
                    "Animator on '{}': clip \"{}\" track \"{}\" names no object below it; it is skipped",
                    Object().Path(), entry.clip.Name(), track.path);
        }
    }
}

const AnimationClip* Animator::CurrentClip() const {
    for (const AnimatorClip& entry : clips) {
        // The first entry for the state decides, even if its clip is unset; later entries for the
        // same state are not tried.
        if (entry.state == current_) return entry.clip.Get();
    }
    return nullptr;
}

// Objects are looked up by path each frame rather than kept, so a child destroyed mid-clip
// only drops its track.
void Animator::ApplyCurrentClip() {
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    for (const ClipTrack& track : clip->tracks) {
        SceneObject* target = FindBelow(Object(), track.path);
        if (!target) continue;
        const TrackPose pose = clip->Sample(track, stateTime_);
        if (pose.position) target->SetLocalPosition(*pose.position);
        if (pose.rotation) target->SetLocalRotation(*pose.rotation);
        if (pose.scale) target->SetLocalScale(*pose.scale);
    }
}

bool Animator::Fire(const std::string& trigger) {
    for (const AnimatorTransition& t : transitions) {
        const bool anyState = t.from.empty() || t.from == "*";
        // List order is priority: a wildcard transition placed before one from the current state
        // wins when both have the trigger. One with an unknown target is passed over, so a later
        // match can still fire. A transition back to the current state restarts its time.
        if (t.trigger != trigger || (!anyState && t.from != current_) || !HasState(t.to)) continue;
        current_ = t.to;
        stateTime_ = 0;
        return true;
    }
    return false;
}

bool Animator::SetTrigger(const std::string& trigger) {
    if (IsActiveAndEnabled()) return Fire(trigger);
    // A trigger is kept once however often it is set while disabled, in the order of first
    // setting. The false returned below therefore also covers a trigger that may fire later.
    if (std::find(pendingTriggers_.begin(), pendingTriggers_.end(), trigger) == pendingTriggers_.end())
        pendingTriggers_.push_back(trigger);
    return false;
}

void Animator::ResetTrigger(const std::string& trigger) {
    // Affects only kept triggers; one set while the animator was running has already been used or
    // dropped.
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
        // A moved-from vector has unspecified contents, so it is cleared explicitly.
        pendingTriggers_.clear();
        // Each trigger starts from the state the previous one left, so two kept triggers can pass
        // through two states in one frame. One that matches nothing by then is dropped.
        for (const std::string& trigger : pending)
            Fire(trigger);
    }
    // The time advances before posing, so the first pose after a switch is already one deltaTime
    // into the clip.
    stateTime_ += GetWorld().GetTime().deltaTime;
    ApplyCurrentClip();
}

void Animator::Reflect(TypeBuilder<Animator>& type) {
    // The current state is exposed through its getter as a property; the state time and the kept
    // triggers are not listed.
    type.Base<Component>()
        .Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("transitions", &Animator::transitions)
        .Field("clips", &Animator::clips)
        .Property("currentState", &Animator::CurrentState)
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("Play", &Animator::Play);
}

}  // namespace engine
