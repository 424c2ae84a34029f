/*
 * Ties the world's time scale to the menu's own active state: activation stops time and
 * deactivation starts it again. Open and Resume therefore only switch the object and never touch
 * the clock themselves. Leaving for the main menu goes through Resume first and then loads the
 * home scene.
 */
#include "game/ui/ingame/PauseMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"
#include "game/core/TypeRegistration.h"

void PauseMenu::OnActivate() {
    GetWorld().GetTime().timeScale = 0;
}

void PauseMenu::OnDeactivate() {
    // Writes 1 rather than a remembered value, so it relies on 1 being the normal speed of play.
    GetWorld().GetTime().timeScale = 1;
}

void PauseMenu::Open() {
    Object().SetActive(true);
}

void PauseMenu::Resume() {
    // Closed along with the menu, so settings opened over it do not stay up once play goes on.
    if (settingsPanel != nullptr) settingsPanel->Close();
    Object().SetActive(false);
}

void PauseMenu::OpenSettings() {
    if (settingsPanel == nullptr) {
        engine::log::Error("PauseMenu on '{}': settingsPanel is not set; there are no settings to open",
                           Object().Path());
        return;
    }
    settingsPanel->Open();
}

void PauseMenu::MainMenu() {
    // Hidden first, so the menu starts with time running.
    Resume();
    // Without a scene manager the chapter runs on, since Resume has already ended the freeze.
    if (engine::SceneManager* scenes = GetWorld().TryService<engine::SceneManager>()) {
        scenes->LoadScene(SceneNames::kHome);
    } else {
        engine::log::Error("PauseMenu: no scene manager to load '{}'", SceneNames::kHome);
    }
}

void PauseMenu::Reflect(engine::TypeBuilder<PauseMenu>& type) {
    type.Base<engine::Component>()
        .Field("settingsPanel", &PauseMenu::settingsPanel)
        .Operation("Open", &PauseMenu::Open)
        .Operation("Resume", &PauseMenu::Resume)
        .Operation("OpenSettings", &PauseMenu::OpenSettings)
        .Operation("MainMenu", &PauseMenu::MainMenu);
}

CLASPRIG_GAME_TYPE(PauseMenu);
