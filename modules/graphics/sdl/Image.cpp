#include "Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "modules/graphics/sdl/Screen.h"

namespace jarn {
namespace graphics {
namespace sdl {

namespace {
// Images of more pixels than this (1 MB of them) keep no unencoded copy
// once drawn.
const int64_t LARGE_PIXELS = int64_t(1) << 18;

// Clips one axis of a blit as SDL_UpperBlit does: `length` pixels from
// `from` in the source to `to` on the screen, against the clipping span
// that starts at `start` and is `size` long.
inline void clip_axis(int& length, int& from, int& to, int start, int size) {
    int d = start - to;
    if (d > 0) {
        length -= d;
        to += d;
        from += d;
    }
    d = to + length - start - size;
    if (d > 0)
        length -= d;
}

// What SDL_UpperBlit does for the whole of `source` with its corner at
// (x, y): clips it to the screen's clipping rectangle, and blits what is
// left. True when SDL blitted something (and so mapped `source` onto the
// screen).
inline bool blit_whole(SDL_Surface* source, SDL_Surface* screen, int16_t x, int16_t y) {
    const SDL_Rect& clip = screen->clip_rect;
    int fromX = 0, fromY = 0, w = source->w, h = source->h;
    int toX = x, toY = y;
    clip_axis(w, fromX, toX, clip.x, clip.w);
    clip_axis(h, fromY, toY, clip.y, clip.h);
    if (w <= 0 || h <= 0)
        return false;
    SDL_Rect from = {Sint16(fromX), Sint16(fromY), Uint16(w), Uint16(h)};
    SDL_Rect to = {Sint16(toX), Sint16(toY), Uint16(w), Uint16(h)};
    return SDL_LowerBlit(source, &from, screen, &to) == 0;
}

// The unencoded pixels of a large image's encoded copy for the length of a
// turned draw: SDL decodes them on locking and encodes them again on the
// next blit.
class Decoded {
public:
    explicit Decoded(SDL_Surface* surface) : surface_(surface) {
        if (surface_ && SDL_LockSurface(surface_) < 0)
            surface_ = nullptr;
    }
    ~Decoded() {
        if (surface_)
            SDL_UnlockSurface(surface_);
    }
    SDL_Surface* get() const { return surface_; }

private:
    SDL_Surface* surface_;
};
} // namespace

Image::Image(image::ImageData* data) : data_(data) {
    data_->retain();
    load();
}

Image::~Image() {
    unload();
    data_->release();
}

bool Image::load() {
    std::lock_guard<std::mutex> guard(lock_);
    if (copy_ || encoded_)
        return true;
    width_ = float(data_->getWidth());
    height_ = float(data_->getHeight());
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, data_->getWidth(), data_->getHeight(),
                                                32, 0xff000000, 0xff0000, 0xff00, 0xff);
    if (!surface)
        return false;
    if (surface->pitch != surface->w * 4) {
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_LockSurface(surface);
    if (data_->getSize() > 0)
        memcpy(surface->pixels, data_->getPointer(), data_->getSize());
    SDL_UnlockSurface(surface);
    copy_ = surface;
    prepared_ = 0;
    return true;
}

void Image::unload() {
    std::lock_guard<std::mutex> guard(lock_);
    ready_.store(0, std::memory_order_relaxed);
    turned_.drop();
    if (copy_)
        SDL_FreeSurface(copy_);
    if (encoded_)
        SDL_FreeSurface(encoded_);
    copy_ = encoded_ = nullptr;
    prepared_ = 0;
}

bool Image::prepare() {
    const uint32_t generation = format_generation();
    if (prepared_ == generation)
        return encoded_ != nullptr;
    // Converting an unencoded copy from one alpha format to another loses
    // nothing; a large image's encoded copy gives back what a 16-bit screen
    // shows of its pixels.
    SDL_Surface* from = copy_ ? copy_ : encoded_;
    if (!from)
        return false;
    turned_.drop();
    const bool large = int64_t(from->w) * from->h > LARGE_PIXELS;
    SDL_Surface* copy = large ? nullptr : SDL_DisplayFormatAlpha(from);
    SDL_Surface* encoded = SDL_DisplayFormatAlpha(from);
    if (!encoded || (!large && !copy)) {
        if (copy)
            SDL_FreeSurface(copy);
        if (encoded)
            SDL_FreeSurface(encoded);
        return false;
    }
    SDL_SetAlpha(encoded, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
    if (copy_)
        SDL_FreeSurface(copy_);
    if (encoded_)
        SDL_FreeSurface(encoded_);
    copy_ = copy;
    encoded_ = encoded;
    prepared_ = generation;
    return true;
}

inline void Image::blit(SDL_Surface* screen, SDL_Rect* from, int16_t x, int16_t y) {
    if (ready_.load(std::memory_order_acquire) != screen_generation()) {
        blitFirst(screen, from, x, y);
    } else if (from) {
        SDL_Rect to = {x, y, 0, 0};
        SDL_UpperBlit(encoded_, from, screen, &to);
    } else {
        blit_whole(encoded_, screen, x, y);
    }
}

// The first blit onto a screen maps the copy onto it and encodes it: one
// thread at a time. SDL_UpperBlit leaves `to` empty when it clips
// everything away and maps nothing.
void Image::blitFirst(SDL_Surface* screen, SDL_Rect* from, int16_t x, int16_t y) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!prepare())
        return;
    SDL_Rect to = {x, y, 0, 0};
    bool mapped = from ? SDL_UpperBlit(encoded_, from, screen, &to) == 0 && to.w > 0 && to.h > 0
                       : blit_whole(encoded_, screen, x, y);
    if (mapped && copy_)
        ready_.store(screen_generation(), std::memory_order_release);
}

void Image::drawAt(float x, float y) { blitAt(nullptr, x, y, 0, 0); }

void Image::draw(float x, float y, float angle, float sx, float sy, float ox, float oy) {
    if (angle == 0 && sx == 1 && sy == 1)
        blitAt(nullptr, x, y, ox, oy);
    else
        drawTurned(nullptr, x, y, angle, sx, sy, ox, oy);
}

void Image::blitAt(SDL_Rect* from, float x, float y, float ox, float oy) {
    // A sum of floats in double is finite exactly when every one is.
    if (!std::isfinite(double(x) + y + ox + oy))
        return;
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (screen)
        blit(screen, from, to_int16(double(x) - ox), to_int16(double(y) - oy));
}

void Image::drawTurned(const Viewport* from, float x, float y, float angle, float sx, float sy, float ox, float oy) {
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    if (!prepare())
        return;
    Decoded decoded(copy_ ? nullptr : encoded_);
    SDL_Surface* source = copy_ ? copy_ : decoded.get();
    if (!source || source->format->BytesPerPixel != 4)
        return;
    if (!from) {
        draw_surface(screen, source, source, width_, height_, x, y, angle, sx, sy, ox, oy, &turned_);
        return;
    }
    // Turn and scale only the part of the viewport that lies in the image,
    // drawn as an object of its own whose origin keeps its place.
    const Viewport& v = *from;
    int64_t x0 = std::max<int64_t>(v.x, 0), y0 = std::max<int64_t>(v.y, 0);
    int64_t x1 = std::min<int64_t>(int64_t(v.x) + v.w, source->w);
    int64_t y1 = std::min<int64_t>(int64_t(v.y) + v.h, source->h);
    if (x0 >= x1 || y0 >= y1)
        return;
    SDL_Surface* part = SDL_CreateRGBSurfaceFrom(static_cast<uint8_t*>(source->pixels) + y0 * source->pitch + x0 * 4,
                                                 int(x1 - x0), int(y1 - y0), 32, source->pitch, source->format->Rmask,
                                                 source->format->Gmask, source->format->Bmask, source->format->Amask);
    if (!part)
        return;
    draw_surface(screen, part, part, float(x1 - x0), float(y1 - y0), x, y, angle, sx, sy, ox - float(x0 - v.x),
                 oy - float(y0 - v.y));
    SDL_FreeSurface(part);
}

void Image::drawq(const Quad* quad, float x, float y, float angle, float sx, float sy, float ox, float oy) {
    Viewport v = quad->getViewport();
    if (angle == 0 && sx == 1 && sy == 1) {
        // One blit of the viewport; SDL clips it to the image.
        SDL_Rect from = {int16_t(v.x), int16_t(v.y), uint16_t(v.w), uint16_t(v.h)};
        blitAt(&from, x, y, ox, oy);
    } else {
        drawTurned(&v, x, y, angle, sx, sy, ox, oy);
    }
}

} // namespace sdl
} // namespace graphics
} // namespace jarn
