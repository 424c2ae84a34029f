#include "engine/ui/StyledLabel.h"

namespace engine {

void StyledLabel::Reflect(TypeBuilder<StyledLabel>& type) {
    type.Base<TextGraphic>();
}

}  // namespace engine
