#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/StyledLabel.h"
#include "game/ui/LanguageWatch.h"

// One line of the settings panel: its button taps `Change`; its title shows the setting's name
// in the player's language and its value label the setting's value, each time the panel opens
// and after every tap, and on every row at once when the language changes.
class SettingRow : public engine::Component {
  public:
    std::string setting;  // a name of the settings table: "music", "brightness", ...
    engine::Ref<engine::StyledLabel> title;
    engine::Ref<engine::StyledLabel> value;

    void OnActivate() override;
    void OnFrame() override;
    void Change();

    static void Reflect(engine::TypeBuilder<SettingRow>& type);

  private:
    void Show();

    LanguageWatch language_;
};
