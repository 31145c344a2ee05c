/*
 * Builds the SDL surfaces for one glyph bitmap and draws them. load copies the bitmap into a
 * 32-bit surface while measuring the box of pixels that have alpha, then lays a second surface
 * over that box. draw blits a screen-format copy of the box when there is no turn or scale, and
 * otherwise hands the whole surface to draw_surface. Until load has succeeded, and again after
 * unload, draw does nothing.
 */
#include "Glyph.h"

#include <cmath>
#include <cstring>

#include <SDL.h>


namespace jarn {
namespace graphics {
namespace sdl {

Glyph::Glyph(font::GlyphData* data)
    : data_(data), width_(float(data->getWidth())), height_(float(data->getHeight())) {
    data_->retain();
}

Glyph::~Glyph() {
    unload();
    data_->release();
}

bool Glyph::load() {
    if (surface_)
        return true;
    const int w = data_->getWidth(), h = data_->getHeight();
    width_ = float(w);
    height_ = float(h);
    if (w <= 0 || h <= 0 || !data_->getPointer())
        return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0xff, 0xff00, 0xff0000, 0xff000000);
    if (!surface)
        return false;
    SDL_LockSurface(surface);
    const uint8_t* from = static_cast<const uint8_t*>(data_->getPointer());
    // The box starts inside out, so the first pixel with alpha sets all four edges, and a glyph
    // without ink fails the test after the loop. Right and bottom edges are exclusive: ink only at
    // (3, 5) gives x0 = 3, x1 = 4, y0 = 5, y1 = 6, a box of 1 by 1.
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y) {
        // Rows of the surface may be padded, so each starts from pitch, while `from` runs through
        // tightly packed source bytes.
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            uint8_t* to = row + x * 4;
            if (data_->getFormat() == font::GlyphData::FORMAT_LUMINANCE_ALPHA) {
                to[0] = to[1] = to[2] = 255;
                // Only the alpha byte of the pair is used; the colour is white whatever the
                // luminance says.
                to[3] = from[1];
                from += 2;
            } else {
                memcpy(to, from, 4);
                from += 4;
            }
            if (to[3] != 0) {
                x0 = x < x0 ? x : x0;
                y0 = y < y0 ? y : y0;
                x1 = x + 1 > x1 ? x + 1 : x1;
                y1 = y + 1 > y1 ? y + 1 : y1;
            }
        }
    }
    SDL_UnlockSurface(surface);
    if (x1 > x0 && y1 > y0) {
        // The inked rectangle as a surface of its own over the same pixels.
        inked_ = SDL_CreateRGBSurfaceFrom(static_cast<uint8_t*>(surface->pixels) + y0 * surface->pitch + x0 * 4,
                                          x1 - x0, y1 - y0, 32, surface->pitch, 0xff, 0xff00, 0xff0000, 0xff000000);
        if (!inked_) {
            // surface_ is still null here, so a later load starts afresh.
            SDL_FreeSurface(surface);
            return false;
        }
        SDL_SetAlpha(inked_, surface->flags & SDL_SRCALPHA, surface->format->alpha);
        inkX_ = x0;
        inkY_ = y0;
        inkW_ = x1 - x0;
        inkH_ = y1 - y0;
    }
    surface_ = surface;
    return true;
}

void Glyph::unload() {
    display_.drop();
    // inked_ borrows the pixels of surface_, so it goes before their owner.
    if (inked_)
        SDL_FreeSurface(inked_);
    inked_ = nullptr;
    if (surface_)
        SDL_FreeSurface(surface_);
    surface_ = nullptr;
    inkW_ = inkH_ = 0;
}

SDL_Surface* Glyph::displayCopy(SDL_Surface* screen) { return inked_ ? display_.of(inked_, screen) : nullptr; }

void Glyph::draw(float x, float y, float angle, float sx, float sy, float ox, float oy) {
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen || !surface_ || inkW_ == 0)
        return;
    if (angle != 0 || sx != 1 || sy != 1) {
        // The whole surface and its full size are passed, so ox and oy still count from the padded
        // square's corner.
        draw_surface(screen, surface_, surface_, width_, height_, x, y, angle, sx, sy, ox, oy);
        return;
    }
    const double cornerX = double(x) - double(ox), cornerY = double(y) - double(oy);
    if (!std::isfinite(ox) || !std::isfinite(oy) || !std::isfinite(cornerX) || !std::isfinite(cornerY))
        return;
    SDL_Surface* source = displayCopy(screen);
    if (!source)
        return;
    // The corner is truncated first, then moved to the inked rectangle, so
    // that the ink lands where a blit of the whole surface puts it.
    SDL_Rect to = {int16_t(to_int16(cornerX) + inkX_), int16_t(to_int16(cornerY) + inkY_), 0, 0};
    SDL_UpperBlit(source, nullptr, screen, &to);
}

} // namespace sdl
} // namespace graphics
} // namespace jarn
