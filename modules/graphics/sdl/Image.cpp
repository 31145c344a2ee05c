#include "Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "modules/graphics/sdl/Screen.h"

namespace jarn {
namespace graphics {
namespace sdl {

Image::Image(image::ImageData* data) : data_(data) {
    data_->retain();
    load();
}

Image::~Image() {
    unload();
    data_->release();
}

bool Image::load() {
    if (surface_)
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
    surface_ = surface;
    return true;
}

void Image::unload() {
    std::lock_guard<std::mutex> guard(lock_);
    display_.drop();
    if (surface_)
        SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Image::draw(float x, float y, float angle, float sx, float sy, float ox, float oy) {
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    SDL_Surface* source = display_.of(surface_, screen);
    SDL_Surface* blitted = display_.encoded(surface_, screen);
    if (!source || !blitted)
        return;
    draw_surface(screen, blitted, source, width_, height_, x, y, angle, sx, sy, ox, oy, &display_);
}

void Image::drawq(const Quad* quad, float x, float y, float angle, float sx, float sy, float ox, float oy) {
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    SDL_Surface* source = display_.of(surface_, screen);
    if (!source || source->format->BytesPerPixel != 4)
        return;
    Viewport v = quad->getViewport();
    if (angle == 0 && sx == 1 && sy == 1) {
        // One blit of the viewport; SDL clips it to the image.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(ox) || !std::isfinite(oy))
            return;
        SDL_Rect from = {int16_t(v.x), int16_t(v.y), uint16_t(v.w), uint16_t(v.h)};
        SDL_Rect to = {to_int16(double(x) - ox), to_int16(double(y) - oy), 0, 0};
        SDL_Surface* blitted = display_.encoded(surface_, screen);
        if (blitted)
            SDL_UpperBlit(blitted, &from, screen, &to);
        return;
    }
    // Turn and scale only the part of the viewport that lies in the image,
    // drawn as an object of its own whose origin keeps its place.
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

} // namespace sdl
} // namespace graphics
} // namespace jarn
