#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "modules/graphics/Image.h"
#include "modules/graphics/sdl/Quad.h"
#include "modules/graphics/sdl/Screen.h"
#include "modules/image/ImageData.h"

struct SDL_Surface;
struct SDL_Rect;

namespace jarn {
namespace graphics {
namespace sdl {

// An image drawn in software. Besides the ImageData it was made from it
// keeps one copy of its pixels: until the first draw a 32-bit copy in the
// ImageData's layout, from then on the same pixels in the screen's own
// alpha format, made again whenever the screen's format changes. Plain blits come
// from a run-length encoded copy (opaque runs stored ready to copy,
// transparent ones skipped), SDL's fastest path; SDL frees that copy's
// unencoded pixels once it is encoded. Small images keep the unencoded
// copy too, for turned and scaled draws; a large one keeps the encoded copy
// alone and decodes it for those.
class Image : public graphics::Image {
public:
    explicit Image(image::ImageData* data);
    ~Image() override;

    void draw(float x, float y, float angle, float sx, float sy, float ox, float oy) override;
    void drawAt(float x, float y) override;
    // Draws the quad's viewport of the image, placed as draw places a
    // whole image of the viewport's size.
    void drawq(const Quad* quad, float x, float y, float angle, float sx, float sy, float ox, float oy);

    bool load() override;
    void unload() override;

    // The one copy of its pixels it keeps, 4 bytes a pixel at most.
    size_t nativeSize() const override { return size_t(width_) * size_t(height_) * 4; }

    float getWidth() const { return width_; }
    float getHeight() const { return height_; }

private:
    // A plain blit of `from` (null: all) of the encoded copy with its corner
    // at `to`. Any thread may draw: once a blit has mapped the encoded copy
    // onto the current screen, blits of a small image need no lock.
    void blit(SDL_Surface* screen, SDL_Rect* from, int16_t x, int16_t y);
    // The same under lock_, while blits need it.
    void blitFirst(SDL_Surface* screen, SDL_Rect* from, int16_t x, int16_t y);
    // Under lock_: the copies for the current screen; false when none can
    // be made.
    bool prepare();
    // One blit of `from` (null: all) with its corner at (x, y) less the
    // origin; nothing for a place that is not finite.
    void blitAt(SDL_Rect* from, float x, float y, float ox, float oy);
    // Turns and scales `from` (null: all) of the image as draw_surface
    // does, holding the screen and lock_.
    void drawTurned(const Viewport* from, float x, float y, float angle, float sx, float sy, float ox, float oy);

    image::ImageData* data_;
    float width_ = 0;
    float height_ = 0;

    std::mutex lock_;               // guards the copies and their making
    SDL_Surface* copy_ = nullptr;    // the unencoded copy, or null
    SDL_Surface* encoded_ = nullptr; // the encoded copy, once drawn
    uint32_t prepared_ = 0;          // the format generation of the copies
    // The screen generation in which blits of encoded_ need no lock, or 0.
    std::atomic<uint32_t> ready_{0};
    TurnedCopy turned_;
};

} // namespace sdl
} // namespace graphics
} // namespace jarn
