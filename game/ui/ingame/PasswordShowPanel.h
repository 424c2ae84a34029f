#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Image.h"

// The code panel: a key's code shown as four colours, one image per code position. It keeps
// the colours last painted on it; closing it is left to the controls of the scene.
class PasswordShowPanel : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Image>> pwdImage;

    // Paints code position `id`; a position the panel has no image for is logged and skipped.
    void SetPwdImage(int id, engine::Color color);

    static void Reflect(engine::TypeBuilder<PasswordShowPanel>& type);
};
