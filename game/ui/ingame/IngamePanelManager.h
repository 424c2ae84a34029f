#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/core/tools/HumbleSingleton.h"
#include "game/ui/ingame/InfoPanel.h"

// The switchboard of the panels drawn over a chapter. The switchable panels start hidden in the
// scene (showing one starts its countdown or freezes time) and hide themselves; the switches
// only ever show them. Until the panels' own components exist they are plain objects here.
class IngamePanelManager : public Korvex::Essentials::Scripts::Tools::HumbleSingleton<IngamePanelManager> {
  public:
    engine::Ref<InfoPanel> infoPanel;
    engine::ObjectRef claimPanel;
    engine::ObjectRef revivePanel;
    engine::ObjectRef passwordPanel;
    engine::ObjectRef passwordEnterPanel;
    engine::ObjectRef winPanel;

    void ActiveWinPanel(bool active);
    void ActiveClaimPanel(bool active);
    void ActivePasswordPanel(bool active);
    void ActiveRevivePanel(bool active);
    void ActivePasswordEnterPanel(bool active);

    static void Reflect(engine::TypeBuilder<IngamePanelManager>& type);
};
