#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;
}

void Image::Reflect(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
}

}  // namespace engine
