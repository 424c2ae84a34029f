#pragma once
// A picture widget: a sprite tinted by a colour, of which a fill amount shows only part (a
// loading bar, a countdown ring). A sprite with a border is drawn nine-sliced when the whole
// picture shows.

#include "engine/core/Codec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// How a fill amount below 1 cuts the picture: from the left edge, from the bottom edge, or
// as a clock hand sweeping clockwise from twelve o'clock about the centre.
enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct Codec<FillMethod> {
    static void Read(const Json& j, FillMethod& out, ReadContext&);
    static void Write(const FillMethod& method, Json& out, WriteContext&);
};

class Image : public Graphic {
  public:
    Asset<Sprite> sprite;
    FillMethod fillMethod = FillMethod::Horizontal;

    // 0 shows nothing, 1 the whole picture; anything outside (or not a number) is clamped.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    static void Reflect(TypeBuilder<Image>& type);

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
