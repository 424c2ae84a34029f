#pragma once
// Styled text: the labels of menus and panels, drawn at a chosen font size.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class StyledLabel : public Graphic {
  public:
    std::string text;
    float fontSize = 36;

    static void Reflect(TypeBuilder<StyledLabel>& type);
};

}  // namespace engine
