/*
 * Swings the arrow with an endless tween and reads its angle when stopped. Init only stores the
 * settings, so StartWheel must follow it for them to take effect.
 */
#include "game/minigames/Wheel.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ObjectTweens.h"

void Wheel::Init(float speed, engine::Vec3 startPos, engine::Vec3 endPos) {
    _speed = speed;
    _startPos = startPos;
    _endPos = endPos;
}

void Wheel::StartWheel() {
    if (arrow == nullptr) {
        engine::log::Error("Wheel on '{}': arrow is not set; nothing swings", Object().Name());
        return;
    }
    // A sweep still running from an earlier start would fight the new one over the rotation.
    engine::KillTweensOf(*arrow);
    arrow->SetEulerAngles(_startPos);
    // Written as a negation so that NaN is refused too.
    if (!(_speed > 0)) {
        // A zero-length sweep looping for ever would never leave its frame.
        engine::log::Error("Wheel on '{}': sweep time {} is not above 0; the pointer stays at its start",
                           Object().Name(), _speed);
        return;
    }
    engine::DoRotate(
        *arrow, engine::Quat::Euler(_endPos), _speed,
        {.ease = engine::Ease::Linear, .loops = engine::kLoopForever, .loopType = engine::LoopType::Yoyo});
}

engine::Vec3 Wheel::StopWheel() {
    if (arrow == nullptr) return {};
    // The tween goes first so the pointer stays at the angle returned. A pointer at -90 reads as
    // 270.
    engine::KillTweensOf(*arrow);
    return arrow->EulerAngles();
}

void Wheel::OnDeactivate() {
    // An endless tween has no end of its own. Nothing restarts it on activation, so StartWheel
    // must be called again.
    if (arrow != nullptr) engine::KillTweensOf(*arrow);
}

void Wheel::Reflect(engine::TypeBuilder<Wheel>& type) {
    type.Base<engine::Component>()
        .Field("_startPos", &Wheel::_startPos)
        .Field("_endPos", &Wheel::_endPos)
        .Field("arrow", &Wheel::arrow)
        .Field("_speed", &Wheel::_speed)
        .Operation("Init", &Wheel::Init)
        .Operation("StartWheel", &Wheel::StartWheel)
        .Operation("StopWheel", &Wheel::StopWheel);
}
