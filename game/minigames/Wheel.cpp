/*
 * Swings the arrow with an endless yoyo tween and reads its angles once that tween is killed. Init
 * only stores its values, so a new speed or angle takes effect at the next StartWheel.
 */
#include "game/minigames/Wheel.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "game/core/TypeRegistration.h"

void Wheel::Init(float speed, engine::Vec3 startPos, engine::Vec3 endPos) {
    speed_ = speed;
    startPos_ = startPos;
    endPos_ = endPos;
}

void Wheel::StartWheel() {
    if (arrow == nullptr) {
        engine::log::Error("Wheel on '{}': arrow is not set; nothing swings", Object().Name());
        return;
    }
    // Ends an earlier swing first, so two tweens never drive the arrow at once.
    engine::KillTweensOf(*arrow);
    arrow->SetEulerAngles(startPos_);
    // The negated test turns away NaN as well as zero and negative times.
    if (!(speed_ > 0)) {
        // A zero-length sweep looping for ever would never leave its frame.
        engine::log::Error("Wheel on '{}': sweep time {} is not above 0; the pointer stays at its start",
                           Object().Name(), speed_);
        return;
    }
    engine::DoRotate(
        *arrow, engine::Quat::Euler(endPos_), speed_,
        {.ease = engine::Ease::Linear, .loops = engine::kLoopForever, .loopType = engine::LoopType::Yoyo});
}

engine::Vec3 Wheel::StopWheel() {
    if (arrow == nullptr) return {};
    engine::KillTweensOf(*arrow);
    return arrow->EulerAngles();
}

// The endless tween has no end of its own, so it is killed here. Nothing in this class resumes it;
// WheelComputer calls StartWheel when it is activated again.
void Wheel::OnDeactivate() {
    if (arrow != nullptr) engine::KillTweensOf(*arrow);
}

void Wheel::Reflect(engine::TypeBuilder<Wheel>& type) {
    type.Base<engine::Component>()
        .Field("_startPos", &Wheel::startPos_)
        .Field("_endPos", &Wheel::endPos_)
        .Field("arrow", &Wheel::arrow)
        .Field("_speed", &Wheel::speed_)
        .Operation("Init", &Wheel::Init)
        .Operation("StartWheel", &Wheel::StartWheel)
        .Operation("StopWheel", &Wheel::StopWheel);
}

CLASPRIG_GAME_TYPE(Wheel);
