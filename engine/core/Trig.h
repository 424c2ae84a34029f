#pragma once
// The game's own float sine, cosine, tangent and their inverses. The desktop's and the
// browser's C libraries round these differently in the last bit, and a player's pose that
// differs by a bit at one frame differs by millimetres a few seconds later, so a play recorded
// on one would part from its replay on the other. These are computed in double precision with
// nothing but +, -, *, / and the square root, which IEEE arithmetic rounds the same everywhere,
// then rounded once to float: the same bits on every build, within one unit in the last place
// of the exact value (nearly always the nearest float).
//
// Trig.cpp also defines the C library's own names for them (sinf, cosf, sincosf, tanf, asinf,
// acosf, atanf, atan2f), so the physics and navigation libraries, which call those inside their
// own code, get these same functions; it says there why that holds on both linkers.

namespace engine {

float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
// In [-pi/2, pi/2]; NaN outside [-1, 1].
float Asin(float x);
// In [0, pi]; NaN outside [-1, 1].
float Acos(float x);
// In [-pi/2, pi/2].
float Atan(float x);
// The angle of the point (x, y) from the x axis, in [-pi, pi], with the C library's rules for
// zeros and infinities.
float Atan2(float y, float x);

}  // namespace engine
