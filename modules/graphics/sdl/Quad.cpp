/*
 * Derives four corner vertices from a viewport and the image size, again in full at each viewport
 * change.
 */
#include "Quad.h"

#include <utility>

namespace jarn {
namespace graphics {
namespace sdl {

Quad::Quad(const Viewport& viewport, int32_t imageWidth, int32_t imageHeight)
    : viewport_(viewport), imageWidth_(imageWidth), imageHeight_(imageHeight) {
    // Set once: refresh leaves the colours alone.
    for (QuadVertex& v : vertices_) {
        v.r = v.g = v.b = v.a = 255;
    }
    refresh();
}

void Quad::setViewport(const Viewport& viewport) {
    viewport_ = viewport;
    // This rewrites the texture coordinates, so earlier flips are lost.
    refresh();
}

void Quad::refresh() {
    float x = float(viewport_.x), y = float(viewport_.y), w = float(viewport_.w), h = float(viewport_.h);
    float W = float(imageWidth_), H = float(imageHeight_);
    // Corner order, which flip relies on: top left, bottom left, bottom right, top right.
    const float positions[4][2] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    // Viewport {32, 0, 16, 16} of a 64x32 image gives s 0.5 to 0.75, t 0 to 0.5.
    const float texture[4][2] = {{x / W, y / H}, {x / W, (y + h) / H}, {(x + w) / W, (y + h) / H}, {(x + w) / W, y / H}};
    for (int i = 0; i < 4; ++i) {
        vertices_[i].x = positions[i][0];
        vertices_[i].y = positions[i][1];
        vertices_[i].s = texture[i][0];
        vertices_[i].t = texture[i][1];
    }
}

void Quad::flip(bool x, bool y) {
    auto swap = [this](int i, int j) {
        std::swap(vertices_[i].s, vertices_[j].s);
        std::swap(vertices_[i].t, vertices_[j].t);
    };
    // Exchanges left and right corners; the same flip again undoes it.
    if (x) {
        swap(0, 3);
        swap(1, 2);
    }
    if (y) {
        swap(0, 1);
        swap(2, 3);
    }
}

} // namespace sdl
} // namespace graphics
} // namespace jarn
