// A scene file loaded the way the game loads a scene, then two frames of it.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/runtime/Runtime.h"

namespace fuzz {

int SceneFile(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& game = BootedGame();
    WriteInput(FuzzContent() / "scenes/Fuzz.json", data, size);
    game.Scenes().LoadScene("Fuzz");
    // The load takes effect at the end of the first frame; the second is the scene's first.
    StepFrames(2);
    return 0;
}

}  // namespace fuzz
