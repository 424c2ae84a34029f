#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/physics/Rigidbody.h"

// A physics block that can be pushed along a direction.
class Cube : public engine::Component {
  public:
    static constexpr float kPushStrength = 100;

    void OnFirstFrame() override;
    // Pushes with `transformForward` scaled by the push strength, over the next physics step.
    void AddForce(engine::Vec3 transformForward);

    static void Reflect(engine::TypeBuilder<Cube>& type);

  private:
    engine::Ref<engine::Rigidbody> rigidbody_;
};
