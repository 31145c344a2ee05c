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
// keeps one unencoded copy of its pixels, made when the image is made: in
// the screen's own alpha format when a screen exists (an opaque image's in
// the screen's own format), made again whenever the screen's format
// changes; else a 32-bit copy in the ImageData's layout until the first
// draw. Every draw comes from it. Onto a 565 screen its plain blits are
// done here, rows copied or blended exactly as SDL would, faster than
// SDL's own blitters. Onto any other screen SDL blits it, and a
// sprite-sized image with pixels that are not opaque blits whole from a
// run-length encoded copy as well (transparent runs skipped, SDL's fastest
// path for sprites), encoded from the unencoded copy's own pixels at its
// first whole blit; whole blits done here round as that copy's do.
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
    // A plain blit of `from` (null: all) with its corner at `to`. Any thread may
    // draw: once a blit has mapped a copy onto the current screen, blits of it
    // need no lock.
    void blit(SDL_Surface* screen, SDL_Rect* from, int16_t x, int16_t y);
    // The same under lock_, while blits need it.
    void blitFirst(SDL_Surface* screen, SDL_Rect* from, int16_t x, int16_t y);
    // How blits of the unencoded copy onto a screen go when SDL is not
    // asked: its rows copied, or blended by blend_argb_565.
    enum class Direct : uint8_t { None, Copy, Blend };
    Direct directWay(SDL_Surface* screen) const;
    void blitRows(Direct way, SDL_Surface* screen, const SDL_Rect* from, int16_t x, int16_t y);
    // Under lock_: the unencoded copy for the current screen; false when
    // none can be made.
    bool prepare();
    // A new copy of `from` in the screen's format for this image.
    SDL_Surface* displayFormat(SDL_Surface* from) const;
    // Under lock_, after prepare: the encoded copy; false when none can be
    // made.
    bool encode();
    // Under lock_: frees the encoded copy, which lives on the unencoded
    // copy's pixels.
    void dropEncoded();
    // One blit of `from` (null: all) with its corner at (x, y) less the
    // origin; nothing for a place that is not finite.
    void blitAt(SDL_Rect* from, float x, float y, float ox, float oy);
    // Turns and scales `from` (null: all) of the image as draw_surface
    // does, holding the screen and lock_.
    void drawTurned(const Viewport* from, float x, float y, float angle, float sx, float sy, float ox, float oy);

    image::ImageData* data_;
    float width_ = 0;
    float height_ = 0;
    bool opaque_ = false;  // every pixel's alpha is 255
    bool encodes_ = false; // whole blits come from the encoded copy

    std::mutex lock_;                // guards the copies and their making
    SDL_Surface* copy_ = nullptr;    // the unencoded copy, or null
    SDL_Surface* encoded_ = nullptr; // the encoded copy, or null
    uint32_t prepared_ = 0;          // the format generation of copy_, or 0
    // The screen generations in which blits of copy_ and of encoded_ need
    // no lock, or 0.
    std::atomic<uint32_t> ready_{0};
    std::atomic<uint32_t> readyEncoded_{0};
    // How blits of copy_ go in the generation ready_ and readyEncoded_
    // name: set before either.
    std::atomic<Direct> direct_{Direct::None};
    TurnedCopy turned_;
};

} // namespace sdl
} // namespace graphics
} // namespace jarn
