#pragma once
// Styled text: the labels of menus and panels, drawn at a chosen font size.

#include "engine/ui/TextGraphic.h"

namespace engine {

class StyledLabel : public TextGraphic {
  public:
    static void Reflect(TypeBuilder<StyledLabel>& type);
};

}  // namespace engine
