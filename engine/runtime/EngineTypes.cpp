#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioChannel.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Animator.h"
#include "engine/scene/OrbitCamera.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
    Register<AnimatorTransition>("AnimatorTransition");
    Register<Animator>("Animator");
    Register<OrbitCamera>("OrbitCamera");
    RegisterRenderTypes();
}

}  // namespace engine
