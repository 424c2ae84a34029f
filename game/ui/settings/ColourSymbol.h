#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/StyledLabel.h"

// The symbol that stands for each of the nine colours of the codes (value k is the colour of
// code button k), so a player who cannot tell the colours apart can still match them. Empty for
// a value outside 0..8.
std::string_view ColourSymbolOf(int value);

// A label over a colour of a code: it shows that colour's symbol while the player's colour
// symbols setting is on, and nothing while it is off or no colour is set (-1).
class ColourSymbol : public engine::Component {
  public:
    int value = -1;
    engine::Ref<engine::StyledLabel> label;

    // Checked every frame, so the symbols follow the setting while the panels stay open.
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<ColourSymbol>& type);
};
