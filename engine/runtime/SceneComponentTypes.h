#pragma once
// Makes the engine's scene components (colliders, rigid bodies, the character motor,
// navigation, animator, orbit camera) known to scene files.

namespace engine {

void RegisterSceneComponentTypes();

}  // namespace engine
