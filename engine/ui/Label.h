#pragma once
// Plain text: one font, one colour, no markup.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Label : public Graphic {
  public:
    std::string text;

    static void Reflect(TypeBuilder<Label>& type);
};

}  // namespace engine
