/*
 * Registers a graphic's color and raycastTarget as reflected fields, on top of Component's.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Reflection.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Base<Component>().Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
