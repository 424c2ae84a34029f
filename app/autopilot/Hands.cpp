/*
 * Fires and recalls a hand by pressing its button and then watching the launcher's state over
 * later frames. Firing has two stages, split by pressed_: getting ready, with the hand home, the
 * body still and the aim on target, and then following the shot. Each wait is limited by a frame
 * count, so a hand that never answers ends in Failed rather than a hang.
 */
#include "app/autopilot/Hands.h"

#include "app/autopilot/Pilot.h"
#include "engine/core/SceneObject.h"
#include "game/player/HandShot.h"

namespace autopilot {

using Korvex::InputManager::InputType;

namespace {

InputType ButtonOf(Hand hand) {
    return hand == Hand::Blue ? InputType::BlueHand : InputType::RedHand;
}

}  // namespace

Status Fire::Tick(Pilot& pilot) {
    HandShot* launcher = pilot.Launcher(hand_);
    engine::SceneObject* target = target_.Get();
    if (!launcher || !launcher->Object().ActiveInHierarchy() || !target) return Status::Failed;
    ++frames_;
    if (!pressed_) {
        pilot.Stick({0, 0});
        if (!launcher->IsReadyToShot()) {
            // Still out on something else: call it back first.
            if (launcher->IsShot() && launcher->CanShoot()) pilot.Press(ButtonOf(hand_));
            // Waiting for the hand and waiting to stand still share this one count of 180 frames.
            return frames_ > 180 ? Status::Failed : Status::Running;
        }
        // Fired from a standstill: a body still sliding carries the aim off the target.
        const engine::Vec3 feet = pilot.Feet();
        // Stillness needs two samples, so the first frame with the hand ready never fires.
        const bool still = haveFeet_ && PlanarDistance(feet, lastFeet_) < 0.003f;
        lastFeet_ = feet;
        haveFeet_ = true;
        if (!still) return frames_ > 180 ? Status::Failed : Status::Running;
        if (!Within(pilot.AimedAt(), target)) return Status::Failed;
        if (!pilot.Press(ButtonOf(hand_))) return Status::Failed;
        pressed_ = true;
        // The count restarts at the press, so time spent getting ready does not use up the limits
        // for the flight.
        frames_ = 0;
        return Status::Running;
    }
    // Remembered because a hand that is home looks the same before it leaves and after it returns;
    // only left_ tells a finished shot from one that has not begun.
    if (launcher->IsShot()) left_ = true;
    if (left_ && launcher->IsShot() && launcher->CanShoot()) return Status::Done;  // landed, holding on
    if (left_ && launcher->IsReadyToShot()) return Status::Done;                   // sent straight back
    if (!left_ && frames_ > 3) return Status::Failed;                              // the press was lost
    return frames_ > 600 ? Status::Failed : Status::Running;
}

Status Recall::Tick(Pilot& pilot) {
    HandShot* launcher = pilot.Launcher(hand_);
    if (!launcher) return Status::Failed;
    if (launcher->IsReadyToShot()) return Status::Done;
    // The button is pressed once, and only when the hand is out and able to act; until then the
    // frames just count down the limit.
    if (!pressed_ && launcher->IsShot() && launcher->CanShoot()) {
        pilot.Press(ButtonOf(hand_));
        pressed_ = true;
    }
    return ++frames_ > 600 ? Status::Failed : Status::Running;
}

}  // namespace autopilot
