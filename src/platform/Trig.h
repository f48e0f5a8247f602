#pragma once

namespace Vostrel {

// The trigonometry of the game logic, computed by our own code in double precision and
// rounded once to float, so that every target (the desktop's libm, the browser build's) moves
// enemies, shots and shields alike and recorded runs replay everywhere. The results are the
// correctly rounded floats but for inputs within a hair of a rounding boundary: one step from
// what a libm's float functions give, which are allowed to be a step off themselves.
float Sin(float radians);
float Cos(float radians);
float Atan(float x);
float Atan2(float y, float x);

}  // namespace Vostrel
