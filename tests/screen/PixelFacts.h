#pragma once
// Colour tests the screen tests count pixels with.

#include "ScreenSession.h"

namespace screentest {

inline bool Magenta(Picture::Rgb c) {
    return c.r > 200 && c.b > 200 && c.g < 60;
}

// Red well above green and blue: a red surface, even washed pink by the flashlight, and not
// the brown of wood.
inline bool Reddish(Picture::Rgb c) {
    return c.r > 120 && c.r > c.g + 70 && c.r > c.b + 70;
}

// Near white: an unlit white widget, not a lit grey wall.
inline bool White(Picture::Rgb c) {
    return c.r > 220 && c.g > 220 && c.b > 220;
}

// The monster's pale eyes: a greenish white, green at least as strong as red and both well
// above blue; neither the warm lamps nor the grey and white widgets.
inline bool PaleEye(Picture::Rgb c) {
    return c.g > 140 && c.g >= c.r && c.r > c.b + 8;
}

}  // namespace screentest
