#include "engine/ui/Label.h"

namespace engine {

void Label::Reflect(TypeBuilder<Label>& type) {
    type.Base<Graphic>().Field("text", &Label::text);
}

}  // namespace engine
