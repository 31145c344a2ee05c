#pragma once

#include <cstdint>

#include "Object.h"

namespace jarn {
namespace graphics {
namespace sdl {

// A rectangle of an image, in image pixels.
struct Viewport {
    int32_t x, y, w, h;
};

struct QuadVertex {
    uint8_t r, g, b, a;
    float x, y; // position within the quad, in pixels
    float s, t; // texture coordinates, fractions of the image size
};

// A rectangle to draw out of any image. It holds only sizes, no image:
// drawing uses the viewport; the vertices describe it for whoever wants
// texture coordinates (flip changes only them).
class Quad : public Object {
public:
    static constexpr TypeId typeId = QUAD_ID;

    Quad(const Viewport& viewport, int32_t imageWidth, int32_t imageHeight);

    void setViewport(const Viewport& viewport);
    Viewport getViewport() const { return viewport_; }
    void flip(bool x, bool y);
    const QuadVertex* getVertices() const { return vertices_; }

private:
    void refresh();

    QuadVertex vertices_[4];
    Viewport viewport_;
    int32_t imageWidth_;
    int32_t imageHeight_;
};

} // namespace sdl
} // namespace graphics
} // namespace jarn
