#pragma once
// What every visible widget has: a tint colour and whether it catches the pointer. Only
// graphics are hit by taps; the event then travels up to whichever parent handles it, so a
// label on a button hands its tap to the button, and a graphic that does not catch the pointer
// lets it through to whatever lies beneath.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& type);

  protected:
    Graphic() = default;
};

}  // namespace engine
