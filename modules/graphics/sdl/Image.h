#pragma once

#include <mutex>

#include "modules/graphics/Image.h"
#include "modules/graphics/sdl/Quad.h"
#include "modules/graphics/sdl/Screen.h"
#include "modules/image/ImageData.h"

struct SDL_Surface;

namespace jarn {
namespace graphics {
namespace sdl {

// An image drawn in software. It keeps the ImageData it was made from and
// a 32-bit copy of its pixels (red in the top byte, as the ImageData).
// For drawing it also keeps that copy converted to the screen's own alpha
// format, made on the first draw and again whenever the screen's format
// changes: blits from it take SDL's fast path.
class Image : public graphics::Image {
public:
    explicit Image(image::ImageData* data);
    ~Image() override;

    void draw(float x, float y, float angle, float sx, float sy, float ox, float oy) override;
    // Draws the quad's viewport of the image, placed as draw places a
    // whole image of the viewport's size.
    void drawq(const Quad* quad, float x, float y, float angle, float sx, float sy, float ox, float oy);

    bool load() override;
    void unload() override;

    float getWidth() const { return width_; }
    float getHeight() const { return height_; }

private:
    image::ImageData* data_;
    SDL_Surface* surface_ = nullptr;
    float width_ = 0;
    float height_ = 0;

    std::mutex lock_; // guards the display copy: any thread may draw
    DisplayCopy display_;
};

} // namespace sdl
} // namespace graphics
} // namespace jarn
