/*
 * Plays two button games by building short sequences of aim, fire, recall and wait, and repeating
 * them. Neither Tick returns Done: a game goes on until its owner drops the behaviour, and Failed
 * is returned only when something it needs is missing. Rock-paper-scissors picks a button at
 * random each turn, while the wheel predicts where the pointer will be when the hand lands and
 * fires only if that falls in the winning range.
 */
#include "app/autopilot/MiniGames.h"

#include <vector>

#include "app/autopilot/Hands.h"
#include "app/autopilot/Movement.h"
#include "app/autopilot/Pilot.h"
#include "app/autopilot/Steps.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/RPSButton.h"
#include "game/minigames/RPSComputer.h"
#include "game/minigames/Wheel.h"
#include "game/minigames/WheelButton.h"
#include "game/minigames/WheelComputer.h"
#include "game/player/HandShot.h"

namespace autopilot {

namespace {

// Frames between the press and the moment a landing hand is felt by what it hits: the tap is
// read in the next frame, and the contact in the physics step after the hand arrives.
constexpr float kFireLatencyFrames = 2.0f;
// The widest winning sector of the dial, in pointer degrees (-90..90), with a safety margin.
constexpr float kWinFrom = 46.0f;
constexpr float kWinTo = 63.0f;

}  // namespace

Status PlayRps::Tick(Pilot& pilot) {
    RPSComputer* computer = computer_.Get();
    if (!computer) return Status::Failed;
    // A turn is built only when none is under way, and it gets its first tick in the same frame.
    if (!turn_) {
        engine::Ref<RPSButton> choices[] = {computer->buttonRock, computer->buttonPaper,
                                            computer->buttonScissor};
        // The choice comes from the pilot's own generator rather than a separate source.
        const engine::Ref<RPSButton>& choice = choices[pilot.Random()() % 3];
        engine::SceneObject* button = choice ? &choice->Object() : nullptr;
        if (!button) return Status::Failed;
        std::vector<BehaviourPtr> steps;
        steps.push_back(std::make_unique<Face>(button->Position(), "aiming at the computer's button"));
        steps.push_back(std::make_unique<Fire>(Hand::Blue, engine::ObjectRef(button), "pressing a button"));
        steps.push_back(std::make_unique<Recall>(Hand::Blue));
        // The condition holds its own copy of the reference, and a computer that has gone ends the
        // wait instead of being dereferenced.
        steps.push_back(std::make_unique<WaitUntil>(
            [computer_ = computer_] { return computer_ == nullptr || !computer_->isLoadingResult; }, 6.0f,
            "waiting for the computer's answer"));
        turn_ = std::make_unique<Steps>(std::move(steps));
        ++turns_;
    }
    // A turn that goes wrong (the aim slipped) is simply played again.
    if (turn_->Tick(pilot) != Status::Running) turn_.reset();
    return Status::Running;
}

std::string PlayRps::What() const {
    return "playing rock-paper-scissors (turn " + std::to_string(turns_) + ")";
}

// Follows the pointer from end to end, using up the travel at each bounce. From 80 degrees rising,
// with a 2 s sweep and 0.5 s ahead, the travel is 45: 10 degrees reach the end at 90, and the
// other 35 come back down to 55.
float PlayWheel::AngleAhead(float angle, bool rising, float sweepSeconds, float ahead) {
    // A sweep time of zero or less gives no speed, so the pointer is taken as standing still and
    // the division is avoided.
    if (sweepSeconds <= 0) return angle;
    float travel = 180.0f / sweepSeconds * ahead;
    // The bounce limit bounds the loop for very long predictions; when it is reached, the result
    // is the end last touched.
    for (int bounce = 0; bounce < 16 && travel > 0; ++bounce) {
        float room = rising ? 90.0f - angle : angle + 90.0f;
        if (travel <= room) return rising ? angle + travel : angle - travel;
        angle = rising ? 90.0f : -90.0f;
        travel -= room;
        rising = !rising;
    }
    return angle;
}

Status PlayWheel::Tick(Pilot& pilot) {
    WheelComputer* computer = computer_.Get();
    HandShot* launcher = pilot.Launcher(Hand::Blue);
    if (!computer || !computer->wheel || !computer->wheelButton || !launcher) return Status::Failed;
    engine::SceneObject* arrow = computer->wheel->arrow.Get();
    engine::SceneObject& button = computer->wheelButton->Object();
    if (!arrow) return Status::Failed;
    if (step_) {
        if (step_->Tick(pilot) == Status::Running) return Status::Running;
        step_.reset();
        // The last angle was taken before the step ran, so comparing with it could give the wrong
        // direction; two new samples are needed.
        haveAngle_ = false;
        return Status::Running;
    }
    // Aim comes first, then the hand, then the pointer, and each correction takes over later
    // frames as a step. By the time an angle is sampled, a shot can follow in the same frame.
    if (!Within(pilot.AimedAt(), &button)) {
        step_ = std::make_unique<Face>(button.Position(), "aiming at the wheel's button");
        return Status::Running;
    }
    if (!launcher->IsReadyToShot()) {
        step_ = std::make_unique<Recall>(Hand::Blue);
        return Status::Running;
    }
    const float angle = WrapDegrees(arrow->EulerAngles().z);
    // Direction needs two different angles with no result loading. An unchanged angle or a first
    // sample is only stored, and while a result loads haveAngle_ stays false, so sampling starts
    // anew afterwards.
    if (computer->isLoadingResult || !haveAngle_ || angle == lastAngle_) {
        lastAngle_ = angle;
        haveAngle_ = !computer->isLoadingResult;
        return Status::Running;
    }
    const bool rising = angle > lastAngle_;
    lastAngle_ = angle;
    engine::SceneObject* eye = pilot.Eye();
    const float distance = eye ? engine::Distance(eye->Position(), button.Position()) : 0;
    const float frame = pilot.World().GetTime().unscaledDeltaTime;
    // Flight time plus the frames lost to input and contact: 6 m at a hand speed of 12 is 0.5 s,
    // and two frames of 1/60 s add about 0.03 s.
    const float ahead = distance / launcher->handSpeed + kFireLatencyFrames * frame;
    const float landing = AngleAhead(angle, rising, computer->speed, ahead);
    // Outside the range nothing is queued, and the next frame predicts again from a new angle. The
    // 55 degrees of the example in AngleAhead would fire; 45 would wait.
    if (landing < kWinFrom || landing > kWinTo) return Status::Running;
    std::vector<BehaviourPtr> steps;
    steps.push_back(std::make_unique<Fire>(Hand::Blue, engine::ObjectRef(&button), "stopping the wheel"));
    steps.push_back(std::make_unique<Recall>(Hand::Blue));
    steps.push_back(std::make_unique<WaitUntil>(
        [computer_ = computer_] { return computer_ == nullptr || !computer_->isLoadingResult; }, 4.0f,
        "waiting for the wheel to swing again"));
    step_ = std::make_unique<Steps>(std::move(steps));
    ++plays_;
    return Status::Running;
}

std::string PlayWheel::What() const {
    return "playing the wheel (play " + std::to_string(plays_) + ")";
}

}  // namespace autopilot
