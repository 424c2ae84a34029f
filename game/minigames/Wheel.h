#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"

// The dial of the wheel game: a pointer that swings between two world rotations, back and
// forth without pause, until the computer stops it to read where it points.
class Wheel : public engine::Component {
  public:
    engine::Vec3 startPos_{0, 0, -90};  // Euler degrees, world
    engine::Vec3 endPos_{0, 0, 90};
    engine::ObjectRef arrow;
    float speed_ = 0;  // seconds for one sweep from end to end

    void Init(float speed, engine::Vec3 startPos, engine::Vec3 endPos);
    // Puts the pointer at the start and swings it for ever.
    void StartWheel();
    // Freezes the pointer where it is; its world Euler angles, each in [0, 360).
    engine::Vec3 StopWheel();

    void OnDeactivate() override;

    static void Reflect(engine::TypeBuilder<Wheel>& type);
};
