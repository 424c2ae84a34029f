#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/tools/HumbleSingleton.h"
#include "game/ui/ingame/ClaimItemPanel.h"
#include "game/ui/ingame/InfoPanel.h"
#include "game/ui/ingame/PasswordEnterPanel.h"
#include "game/ui/ingame/PasswordShowPanel.h"

// The switchboard of the panels drawn over a chapter. The switchable panels start hidden in the
// scene (showing one starts its countdown or freezes time) and hide themselves; the switches
// only ever show them. The revive and win panels are referred to by their objects; the rest
// by their components, which other code calls directly.
class IngamePanelManager : public Korvex::Essentials::Scripts::Tools::HumbleSingleton<IngamePanelManager> {
  public:
    engine::Ref<InfoPanel> infoPanel;
    engine::Ref<ClaimItemPanel> claimPanel;
    engine::ObjectRef revivePanel;
    engine::Ref<PasswordShowPanel> passwordPanel;
    engine::Ref<PasswordEnterPanel> passwordEnterPanel;
    engine::ObjectRef winPanel;

    void ActiveWinPanel(bool active);
    void ActiveClaimPanel(bool active);
    void ActivePasswordPanel(bool active);
    void ActiveRevivePanel(bool active);
    void ActivePasswordEnterPanel(bool active);

    static void Reflect(engine::TypeBuilder<IngamePanelManager>& type);
};
