/*
 * Registers Label for reflection with TextGraphic's members and none added.
 */
#include "engine/ui/Label.h"

#include "engine/core/Reflection.h"

namespace engine {

void Label::Reflect(TypeBuilder<Label>& type) {
    type.Base<TextGraphic>();
}

}  // namespace engine
