#include "engine/ui/Label.h"

namespace engine {

void Label::Reflect(TypeBuilder<Label>& type) {
    type.Base<TextGraphic>();
}

}  // namespace engine
