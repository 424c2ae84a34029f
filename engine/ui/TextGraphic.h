#pragma once
// What every text widget has: the text (UTF-8), its size in canvas units, where it sits in
// its rectangle, and whether long lines wrap at spaces to the rectangle's width. A line
// break in the text always starts a new line.

#include <string>

#include "engine/core/Codec.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct Codec<TextAnchor> {
    static void Read(const Json& j, TextAnchor& out, ReadContext&);
    static void Write(const TextAnchor& anchor, Json& out, WriteContext&);
};

class TextGraphic : public Graphic {
  public:
    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;

    static void Reflect(TypeBuilder<TextGraphic>& type);

  protected:
    TextGraphic() = default;
};

}  // namespace engine
