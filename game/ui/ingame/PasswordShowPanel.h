#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "game/ui/settings/ColourSymbol.h"

// The code panel: a key's code shown as four colours, one image per code position. It keeps
// the colours last painted on it; closing it is left to the controls of the scene.
class PasswordShowPanel : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Image>> pwdImage;
    // The colours' symbols, one per code position; a panel without them shows colours only.
    std::vector<engine::Ref<ColourSymbol>> pwdSymbol;

    // Paints code position `id`; a position the panel has no image for is logged and skipped.
    void SetPwdImage(int id, engine::Color color);
    // Gives code position `id` the symbol of code value `value`.
    void SetPwdSymbol(int id, int value);

    static void Reflect(engine::TypeBuilder<PasswordShowPanel>& type);
};
