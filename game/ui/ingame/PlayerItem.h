#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/StyledLabel.h"

// One free-item slot of the info panel: the item's picture and how many the player holds.
class PlayerItem : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::StyledLabel> text;

    // Shows or hides the slot and writes the held count of item `id` (left as it was when the
    // player holds none).
    void Show(bool show, int id);

    static void Reflect(engine::TypeBuilder<PlayerItem>& type);
};
