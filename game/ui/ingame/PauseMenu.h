#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/ui/settings/SettingsPanel.h"

// What the pause button of a chapter opens: the whole game stands still under it, as under the
// revive panel, until the player resumes or leaves. Settings opens over it and closes back to
// it; Main menu goes back to "Home" with the progress the chapter has saved so far (a quest
// counts once it is done, so the one under way starts again next time).
class PauseMenu : public engine::Component {
  public:
    engine::Ref<SettingsPanel> settingsPanel;

    void OnActivate() override;
    void OnDeactivate() override;

    void Open();
    void Resume();
    void OpenSettings();
    void MainMenu();

    static void Reflect(engine::TypeBuilder<PauseMenu>& type);
};
