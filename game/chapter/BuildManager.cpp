/*
 * Polls F1 every frame and answers it by loading the first scene in place of the current one, from
 * an object that OnCreate has either made persistent or removed.
 */
#include "game/chapter/BuildManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"
#include "game/core/TypeRegistration.h"

void BuildManager::OnCreate() {
    engine::World& world = GetWorld();
    for (const BuildManager* other : world.FindAll<BuildManager>(true)) {
        // Only a copy already in the persistent scene wins. The return matters: without it this
        // object would be marked to survive loads after being destroyed.
        if (other != this && other->Object().GetScene() == &world.PersistentScene()) {
            world.Destroy(Object());
            return;
        }
    }
    world.MarkSurviveLoads(Object());
}

void BuildManager::OnFrame() {
    if (GetWorld().GetInput().GetKeyDown("F1")) {
        GetWorld().Service<engine::SceneManager>().LoadScene(SceneNames::kFirstSceneIndex,
                                                             engine::LoadMode::Single);
    }
}

void BuildManager::Reflect(engine::TypeBuilder<BuildManager>& type) {
    type.Base<engine::Component>()
        .Field("WebGLCanvas", &BuildManager::WebGLCanvas)
        .Field("WarningPanel", &BuildManager::WarningPanel);
}

CLASPRIG_GAME_TYPE(BuildManager);
