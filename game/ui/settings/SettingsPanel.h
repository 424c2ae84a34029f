#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"

// The panel of the player's settings, opened from the menu and from the pause button of a
// chapter. In a chapter it pauses the game the way the revive panel does: the whole game stands
// still while it is shown and runs on from where it stood when it closes.
class SettingsPanel : public engine::Component {
  public:
    bool pausesGame = false;

    void OnActivate() override;
    void OnDeactivate() override;

    void Open();
    void Close();

    static void Reflect(engine::TypeBuilder<SettingsPanel>& type);
};
