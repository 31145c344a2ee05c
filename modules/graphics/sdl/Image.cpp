#include "Image.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "modules/graphics/sdl/Blend.h"
#include "modules/graphics/sdl/Screen.h"

namespace jarn {
namespace graphics {
namespace sdl {

namespace {
// Images of up to this many pixels (256 x 256) that are not opaque blit
// whole as an encoded copy does, and from one where SDL blits them:
// sprites, whose transparent runs SDL skips. Encoding a larger one would
// cost more than it saves to a picture made anew for a frame or two, and
// memory besides.
const int64_t ENCODED_PIXELS = int64_t(1) << 16;

// What SDL_UpperBlit does for the whole of `source` with its corner at
// (x, y): clips it to the screen's clipping rectangle, and blits what is
// left. True when SDL blitted something (and so mapped `source` onto the
// screen).
inline bool blit_whole(SDL_Surface* source, SDL_Surface* screen, int16_t x, int16_t y) {
    BlitRects r;
    return clip_blit(source, nullptr, screen, x, y, r) && SDL_LowerBlit(source, &r.from, screen, &r.to) == 0;
}

} // namespace

// What SDL_UpperBlit does for `from` (null: all) of the copy with its
// corner at (x, y), done here for the copies whose blits are plain loops:
// an opaque image's rows copied, a copy with alpha over a 565 screen
// blended as SDL blends it, several pixels at a time.
inline void Image::blitRows(Direct way, SDL_Surface* screen, const SDL_Rect* from, int16_t x, int16_t y) {
    if (way == Direct::Copy)
        blit_copied(copy_, from, screen, x, y);
    else // a whole sprite-sized image rounds as SDL's encoded blit of it
        blit_blended(copy_, from, screen, x, y, !from && encodes_ ? Rounding::Encoded : Rounding::Plain);
}

Image::Direct Image::directWay(SDL_Surface* screen) const {
    if (SDL_MUSTLOCK(screen))
        return Direct::None;
    if (opaque_)
        return Direct::Copy;
    return blends_argb_565(copy_, screen) ? Direct::Blend : Direct::None;
}

Image::Image(image::ImageData* data) : data_(data) {
    data_->retain();
    load();
}

Image::~Image() {
    unload();
    data_->release();
}

bool Image::load() {
    // The screen's format stays while the copy is made in it.
    ScreenHold held;
    std::lock_guard<std::mutex> guard(lock_);
    if (copy_)
        return true;
    const int w = data_->getWidth(), h = data_->getHeight();
    width_ = float(w);
    height_ = float(h);
    const uint32_t* pixels = static_cast<const uint32_t*>(data_->getPointer());
    const int64_t count = int64_t(w) * h;
    uint32_t alphas = 0xff;
    for (int64_t i = 0; i < count; ++i)
        alphas &= pixels[i];
    opaque_ = alphas == 0xff;
    encodes_ = !opaque_ && count <= ENCODED_PIXELS;
    // The ImageData's pixels as a surface, converted once into the copy.
    SDL_Surface* wrapped =
        SDL_CreateRGBSurfaceFrom(data_->getPointer(), w, h, 32, w * 4, 0xff000000, 0xff0000, 0xff00, 0xff);
    if (!wrapped)
        return false;
    SDL_Surface* copy = nullptr;
    if (held.get()) {
        copy = displayFormat(wrapped);
        prepared_ = format_generation();
    } else {
        copy = SDL_ConvertSurface(wrapped, wrapped->format, SDL_SWSURFACE | SDL_SRCALPHA);
        prepared_ = 0;
    }
    SDL_FreeSurface(wrapped);
    copy_ = copy;
    return copy_ != nullptr;
}

void Image::unload() {
    std::lock_guard<std::mutex> guard(lock_);
    ready_.store(0, std::memory_order_relaxed);
    readyEncoded_.store(0, std::memory_order_relaxed);
    turned_.drop();
    dropEncoded();
    if (copy_)
        SDL_FreeSurface(copy_);
    copy_ = nullptr;
    prepared_ = 0;
}

void Image::dropEncoded() {
    if (encoded_)
        SDL_FreeSurface(encoded_);
    encoded_ = nullptr;
}

// Converting an unencoded copy from one alpha format to another loses
// nothing. An opaque image's copy has no alpha: it blits as a plain copy of
// rows, and a screen's 16 bits hold all it shows (SDL_gfx widens them
// exactly for turned draws). Converted to a screen of another 16-bit layout
// it keeps what both layouts show.
SDL_Surface* Image::displayFormat(SDL_Surface* from) const {
    if (!opaque_)
        return SDL_DisplayFormatAlpha(from);
    SDL_Surface* copy = SDL_DisplayFormat(from);
    if (copy)
        SDL_SetAlpha(copy, 0, SDL_ALPHA_OPAQUE);
    return copy;
}

bool Image::prepare() {
    const uint32_t generation = format_generation();
    if (prepared_ == generation)
        return copy_ != nullptr;
    if (!copy_)
        return false;
    SDL_Surface* copy = displayFormat(copy_);
    if (!copy)
        return false;
    turned_.drop();
    dropEncoded();
    SDL_FreeSurface(copy_);
    copy_ = copy;
    prepared_ = generation;
    return true;
}

bool Image::encode() {
    if (encoded_)
        return true;
    // A surface on the copy's own pixels: SDL encodes it at its first blit
    // and leaves pixels it did not allocate as they are, also when it maps
    // the encoded copy onto another screen.
    const SDL_PixelFormat* f = copy_->format;
    encoded_ = SDL_CreateRGBSurfaceFrom(copy_->pixels, copy_->w, copy_->h, 32, copy_->pitch, f->Rmask, f->Gmask,
                                        f->Bmask, f->Amask);
    if (!encoded_)
        return false;
    SDL_SetAlpha(encoded_, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
    return true;
}

inline void Image::blit(SDL_Surface* screen, SDL_Rect* from, int16_t x, int16_t y) {
    // A whole sprite-sized image has blits of its own: SDL's from the
    // encoded copy, or blends rounded as those are.
    const bool whole = !from && encodes_;
    if ((whole ? readyEncoded_ : ready_).load(std::memory_order_acquire) != screen_generation()) {
        blitFirst(screen, from, x, y);
    } else if (const Direct way = direct_.load(std::memory_order_relaxed); way != Direct::None) {
        blitRows(way, screen, from, x, y);
    } else if (from) {
        SDL_Rect to = {x, y, 0, 0};
        SDL_UpperBlit(copy_, from, screen, &to);
    } else {
        blit_whole(whole ? encoded_ : copy_, screen, x, y);
    }
}

// The first blit of a copy onto a screen maps it onto that screen (and
// encodes the encoded copy): one thread at a time. SDL_UpperBlit leaves
// `to` empty when it clips everything away and maps nothing. Blits done
// here need only the copy in the screen's format, and no encoded copy.
void Image::blitFirst(SDL_Surface* screen, SDL_Rect* from, int16_t x, int16_t y) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!prepare())
        return;
    const bool whole = !from && encodes_;
    std::atomic<uint32_t>* ready = whole ? &readyEncoded_ : &ready_;
    const Direct way = directWay(screen);
    direct_.store(way, std::memory_order_relaxed);
    if (way != Direct::None) {
        blitRows(way, screen, from, x, y);
        ready->store(screen_generation(), std::memory_order_release);
        return;
    }
    SDL_Surface* source = copy_;
    if (whole) {
        if (!encode())
            return;
        source = encoded_;
    }
    SDL_Rect to = {x, y, 0, 0};
    bool mapped =
        from ? SDL_UpperBlit(source, from, screen, &to) == 0 && to.w > 0 && to.h > 0 : blit_whole(source, screen, x, y);
    if (mapped)
        ready->store(screen_generation(), std::memory_order_release);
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
    SDL_Surface* source = copy_;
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
    const SDL_PixelFormat* f = source->format;
    SDL_Surface* part = SDL_CreateRGBSurfaceFrom(
        static_cast<uint8_t*>(source->pixels) + y0 * source->pitch + x0 * f->BytesPerPixel, int(x1 - x0), int(y1 - y0),
        f->BitsPerPixel, source->pitch, f->Rmask, f->Gmask, f->Bmask, f->Amask);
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
