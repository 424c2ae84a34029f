#pragma once
// The view the level is drawn from: its object's pose is the eye, looking along the object's
// forward axis. Fog thickens exponentially with distance toward `fogColor`.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60;  // degrees, vertical
    float nearClip = 0.05f;  // metres
    float farClip = 200;
    Color clearColor{0, 0, 0, 1};
    Color fogColor{0, 0, 0, 1};
    float fogDensity = 0;  // per metre; 0 is clear air

    static void Reflect(TypeBuilder<Camera>& type);
};

}  // namespace engine
