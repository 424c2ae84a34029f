#include "app/autopilot/Hands.h"
#include "engine/core/Json.h"

#include <cmath>
#include <limits>

#include "app/autopilot/Movement.h"
#include "app/autopilot/Pilot.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/minigames/RPSButton.h"
#include "game/minigames/RPSComputer.h"
#include "game/minigames/Wheel.h"
#include "game/minigames/WheelButton.h"
#include "game/minigames/WheelComputer.h"
#include "game/player/HandShot.h"
#include "game/ui/ingame/IngamePanelManager.h"
#include "game/ui/ingame/PasswordEnterPanel.h"
#include "game/ui/ingame/PasswordShowPanel.h"

namespace autopilot {

using Korvex::InputManager::InputType;

namespace {

InputType ButtonOf(Hand hand) {
    return hand == Hand::Blue ? InputType::BlueHand : InputType::RedHand;
}

bool Within(const engine::SceneObject* object, const engine::SceneObject* whole) {
    for (; object; object = object->Parent()) {
        if (object == whole) return true;
    }
    return false;
}

float ColourDistance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Frames between the press and the moment a landing hand is felt by what it hits: the tap is
// read in the next frame, and the contact in the physics step after the hand arrives.
constexpr float kFireLatencyFrames = 2.0f;
// The widest winning sector of the dial, in pointer degrees (-90..90), with a safety margin.
constexpr float kWinFrom = 46.0f;
constexpr float kWinTo = 63.0f;

}  // namespace

Status Steps::Tick(Pilot& pilot) {
    while (at_ < steps_.size()) {
        Status status = steps_[at_]->Tick(pilot);
        if (status != Status::Done) return status;
        ++at_;
        return at_ == steps_.size() ? Status::Done : Status::Running;
    }
    return Status::Done;
}

std::string Steps::What() const {
    return at_ < steps_.size() ? steps_[at_]->What() : std::string("done");
}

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
            return frames_ > 180 ? Status::Failed : Status::Running;
        }
        // Fired from a standstill: a body still sliding carries the aim off the target.
        const engine::Vec3 feet = pilot.Feet();
        const bool still = haveFeet_ && PlanarDistance(feet, lastFeet_) < 0.003f;
        lastFeet_ = feet;
        haveFeet_ = true;
        if (!still) return frames_ > 180 ? Status::Failed : Status::Running;
        if (!Within(pilot.AimedAt(), target)) return Status::Failed;
        if (!pilot.Press(ButtonOf(hand_))) return Status::Failed;
        pressed_ = true;
        frames_ = 0;
        return Status::Running;
    }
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
    if (!pressed_ && launcher->IsShot() && launcher->CanShoot()) {
        pilot.Press(ButtonOf(hand_));
        pressed_ = true;
    }
    return ++frames_ > 600 ? Status::Failed : Status::Running;
}

Status ReadCode::Tick(Pilot& pilot) {
    IngamePanelManager* panels = pilot.Panels();
    if (!panels || !panels->passwordPanel || !panels->passwordEnterPanel) return Status::Failed;
    PasswordShowPanel& shown = *panels->passwordPanel;
    if (!shown.Object().ActiveInHierarchy()) return Status::Running;
    const auto& buttons = panels->passwordEnterPanel->buttons;
    std::vector<int> code;
    for (const auto& image : shown.pwdImage) {
        if (!image) return Status::Failed;
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            auto* graphic = buttons[k] ? buttons[k]->Object().GetComponent<engine::Image>() : nullptr;
            if (!graphic) continue;
            float distance = ColourDistance(image->color, graphic->color);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(k);
            }
        }
        if (best < 0) return Status::Failed;
        code.push_back(best);
    }
    pilot.code = code;
    return Status::Done;
}

Status EnterCode::Tick(Pilot& pilot) {
    pilot.Stick({0, 0});
    IngamePanelManager* panels = pilot.Panels();
    if (!panels || !panels->passwordEnterPanel) return Status::Failed;
    PasswordEnterPanel& entry = *panels->passwordEnterPanel;
    if (tapped_ > 0 && !entry.Object().ActiveInHierarchy()) return Status::Done;
    if (!entry.Object().ActiveInHierarchy()) return Status::Failed;
    if (tapped_ < pilot.code.size()) {
        const int k = pilot.code[tapped_];
        if (k < 0 || k >= static_cast<int>(entry.buttons.size()) || !entry.buttons[k]) return Status::Failed;
        if (!pilot.Tap(entry.buttons[k]->Object())) return Status::Failed;
        ++tapped_;
        return Status::Running;
    }
    // The panel closes on a right code; one that stays open took a wrong one.
    return ++waited_ > 30 ? Status::Failed : Status::Running;
}

Status PlayRps::Tick(Pilot& pilot) {
    RPSComputer* computer = computer_.Get();
    if (!computer) return Status::Failed;
    if (!turn_) {
        engine::Ref<RPSButton> choices[] = {computer->buttonRock, computer->buttonPaper,
                                            computer->buttonScissor};
        const engine::Ref<RPSButton>& choice = choices[pilot.Random()() % 3];
        engine::SceneObject* button = choice ? &choice->Object() : nullptr;
        if (!button) return Status::Failed;
        std::vector<BehaviourPtr> steps;
        steps.push_back(std::make_unique<Face>(button->Position(), "aiming at the computer's button"));
        steps.push_back(std::make_unique<Fire>(Hand::Blue, engine::ObjectRef(button), "pressing a button"));
        steps.push_back(std::make_unique<Recall>(Hand::Blue));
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

float PlayWheel::AngleAhead(float angle, bool rising, float sweepSeconds, float ahead) {
    if (sweepSeconds <= 0) return angle;
    float travel = 180.0f / sweepSeconds * ahead;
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
        haveAngle_ = false;
        return Status::Running;
    }
    if (!Within(pilot.AimedAt(), &button)) {
        step_ = std::make_unique<Face>(button.Position(), "aiming at the wheel's button");
        return Status::Running;
    }
    if (!launcher->IsReadyToShot()) {
        step_ = std::make_unique<Recall>(Hand::Blue);
        return Status::Running;
    }
    const float angle = WrapDegrees(arrow->EulerAngles().z);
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
    const float ahead = distance / launcher->handSpeed + kFireLatencyFrames * frame;
    const float landing = AngleAhead(angle, rising, computer->speed, ahead);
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

engine::SceneObject* ButtonCalling(engine::SceneObject& panel, const char* operation) {
    std::vector<engine::Button*> buttons;
    panel.GetComponentsInChildren(buttons, true);
    for (engine::Button* button : buttons) {
        for (const auto& click : button->onClick) {
            if (click.operation == operation) return &button->Object();
        }
    }
    return nullptr;
}

}  // namespace autopilot
