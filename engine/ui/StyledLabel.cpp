/*
 * Registers the label type, adding no fields to TextGraphic's.
 */
#include "engine/ui/StyledLabel.h"

#include "engine/core/Reflection.h"

namespace engine {

void StyledLabel::Reflect(TypeBuilder<StyledLabel>& type) {
    type.Base<TextGraphic>();
}

}  // namespace engine
