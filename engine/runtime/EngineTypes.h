#pragma once
// Makes every type the engine itself provides known to scene files and description assets:
// widgets, audio channels, colliders, rigid bodies and the character motor, navigation agents,
// the animator, the orbit camera and the drawing data. The runtime calls it before the game
// registers its own types.

namespace engine {

void RegisterEngineTypes();

}  // namespace engine
