#include "engine/ui/StyledLabel.h"

namespace engine {

void StyledLabel::Reflect(TypeBuilder<StyledLabel>& type) {
    type.Base<Graphic>().Field("text", &StyledLabel::text).Field("fontSize", &StyledLabel::fontSize);
}

}  // namespace engine
