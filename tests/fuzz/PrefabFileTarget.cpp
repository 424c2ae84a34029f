// A prefab file instantiated into the running game, two frames of it, then destroyed.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneInstantiator.h"

namespace fuzz {

int PrefabFile(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& game = BootedGame();
    WriteInput(FuzzContent() / "prefabs/FuzzPrefab.json", data, size);
    // A fresh instantiator each time: the scene manager's own keeps prefabs it has read.
    engine::SceneInstantiator instantiator(game.GetWorld(), game.Assets());
    engine::SceneObject* made = instantiator.InstantiatePrefab("FuzzPrefab");
    StepFrames(2);
    if (made) game.GetWorld().Destroy(*made);
    StepFrames(1);
    return 0;
}

}  // namespace fuzz
