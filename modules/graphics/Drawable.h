#pragma once

#include "Object.h"

namespace jarn {
namespace graphics {

// Anything jarn.graphics.draw accepts. draw places the object with its
// origin (ox, oy), in its own unscaled pixels, at (x, y) on the screen,
// scaled by (sx, sy) and then turned by `angle` radians about that origin
// (clockwise on the screen, where y grows downward).
class Drawable : public Object {
public:
    static constexpr TypeId typeId = DRAWABLE_ID;

    virtual void draw(float x, float y, float angle, float sx, float sy, float ox, float oy) = 0;
    // draw(x, y, 0, 1, 1, 0, 0), the common case, which a type may make
    // cheaper.
    virtual void drawAt(float x, float y) { draw(x, y, 0, 1, 1, 0, 0); }
};

} // namespace graphics
} // namespace jarn
