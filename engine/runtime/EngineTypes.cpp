/*
 * Fills the reflection registry by running the registration functions of the subsystems, then
 * naming the animation and camera types itself.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioChannel.h"
#include "engine/camera/OrbitCamera.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
    // Keyframe is a template, so each value type is registered under a name of its own; position
    // and scale tracks share the Vec3 one.
    Register<Keyframe<Vec3>>("VectorKey");
    Register<Keyframe<Quat>>("RotationKey");
    Register<ClipTrack>("ClipTrack");
    Register<AnimationClip>("AnimationClip");
    Register<AnimatorTransition>("AnimatorTransition");
    Register<AnimatorClip>("AnimatorClip");
    Register<Animator>("Animator");
    Register<OrbitCamera>("OrbitCamera");
    RegisterRenderTypes();
}

}  // namespace engine
