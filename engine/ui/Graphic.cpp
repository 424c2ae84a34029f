#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Base<Component>().Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
