/*
 * Stores the fill method in JSON by name and registers the image's fields; the fill amount is
 * registered with its setter, which keeps it within 0..1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/ui/NamedEnumCodec.h"

namespace engine {
namespace {

using FillMethodNames = NamedEnumCodec<FillMethod, 3>;
constexpr FillMethodNames::Table kFillMethodNames = {{FillMethod::Horizontal, "Horizontal"},
                                                     {FillMethod::Vertical, "Vertical"},
                                                     {FillMethod::Radial, "Radial"}};

}  // namespace

void Codec<FillMethod>::Read(const Json& j, FillMethod& out, ReadContext&) {
    FillMethodNames::Read(kFillMethodNames, j, out);
}

void Codec<FillMethod>::Write(const FillMethod& method, Json& out, WriteContext&) {
    FillMethodNames::Write(kFillMethodNames, method, out);
}

void Image::SetFillAmount(float amount) {
    // NaN fails the comparison and becomes 0, where std::min alone would let it through; 1.5
    // becomes 1 and -0.2 becomes 0.
    fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;
}

void Image::Reflect(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
}

}  // namespace engine
