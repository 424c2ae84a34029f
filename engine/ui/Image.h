#pragma once
// A picture widget: a sprite tinted by a colour, of which a fill amount shows only part (a
// loading bar, a countdown ring).

#include "engine/core/Codec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
  public:
    Asset<Sprite> sprite;

    // 0 shows nothing, 1 the whole picture; anything outside (or not a number) is clamped.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    static void Reflect(TypeBuilder<Image>& type);

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
