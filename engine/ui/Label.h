#pragma once
// Plain text: one font, one colour, no markup.

#include "engine/ui/TextGraphic.h"

namespace engine {

class Label : public TextGraphic {
  public:
    static void Reflect(TypeBuilder<Label>& type);
};

}  // namespace engine
