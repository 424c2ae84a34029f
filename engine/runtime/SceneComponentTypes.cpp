/*
 * Registers a subset of what RegisterEngineTypes does: physics and navigation through their shared
 * functions, then the animator, its transitions and the orbit camera by name.
 */
#include "engine/runtime/SceneComponentTypes.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/scene/Animator.h"
#include "engine/scene/OrbitCamera.h"

namespace engine {

void RegisterSceneComponentTypes() {
    RegisterPhysicsTypes();
    RegisterNavTypes();
    Register<AnimatorTransition>("AnimatorTransition");
    Register<Animator>("Animator");
    Register<OrbitCamera>("OrbitCamera");
}

}  // namespace engine
