#include "Screen.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include <SDL.h>
#include <SDL_rotozoom.h>

#include "modules/graphics/sdl/Blend.h"

namespace jarn {
namespace graphics {
namespace sdl {

namespace {
// Held by a change of the screen from start to end: one change at a time.
std::mutex& changeLock() {
    static std::mutex lock;
    return lock;
}

// The largest turned copy drawn: SDL rows are at most 65535 bytes.
const double MAX_COPY_SIDE = 16383;
// What all turned copies kept for the next draw may hold together (4 MB).
const int64_t KEPT_BUDGET = int64_t(4) << 20;
std::atomic<int64_t> keptBytes{0};
} // namespace

// Written under ScreenChange, read by screen_generation and
// format_generation.
std::atomic<uint32_t> screenGeneration{1};
std::atomic<uint32_t> formatGeneration{1};

std::atomic<SDL_Surface*> screenNow{nullptr};
std::atomic<int32_t> screenHolds{0};

namespace {
void next_generation(std::atomic<uint32_t>& generation) {
    uint32_t next = generation.load(std::memory_order_relaxed) + 1;
    generation.store(next == 0 ? 1 : next, std::memory_order_release);
}
} // namespace

void set_current_screen(SDL_Surface* screen) {
    // The last screen's bits per pixel and masks; changed under ScreenChange.
    static uint32_t lastFormat[5] = {};
    screenNow.store(screen, std::memory_order_release);
    next_generation(screenGeneration);
    if (!screen)
        return;
    const SDL_PixelFormat* f = screen->format;
    const uint32_t format[5] = {f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask};
    if (memcmp(format, lastFormat, sizeof format) != 0) {
        memcpy(lastFormat, format, sizeof format);
        next_generation(formatGeneration);
    }
}

void ScreenHold::waitForChange() {
    do {
        screenHolds.fetch_sub(1, std::memory_order_relaxed);
        while (screenHolds.load(std::memory_order_relaxed) & CHANGING)
            std::this_thread::yield();
    } while (screenHolds.fetch_add(1, std::memory_order_acquire) & CHANGING);
}

// A change starts at a moment when no drawing is under way; drawings keep
// starting while it waits for one, as they did under a reader-writer lock
// that prefers readers.
ScreenChange::ScreenChange() : lock_(changeLock()) {
    int32_t none = 0;
    while (!screenHolds.compare_exchange_weak(none, CHANGING, std::memory_order_acquire, std::memory_order_relaxed)) {
        none = 0;
        std::this_thread::yield();
    }
}

ScreenChange::~ScreenChange() { screenHolds.fetch_and(~CHANGING, std::memory_order_release); }

SDL_Surface* DisplayCopy::of(SDL_Surface* source, SDL_Surface* screen) {
    if (!source)
        return nullptr;
    const uint32_t generation = format_generation();
    if (copy_ && generation_ == generation)
        return copy_;
    drop();
    copy_ = SDL_DisplayFormatAlpha(source);
    generation_ = generation;
    return copy_;
}

void DisplayCopy::drop() {
    if (copy_)
        SDL_FreeSurface(copy_);
    copy_ = nullptr;
}

// The turned and scaled copy: the angle in degrees, counterclockwise for
// SDL_gfx, so that positive radians turn clockwise on the screen.
static SDL_Surface* make_turned(SDL_Surface* source, float angle, float sx, float sy) {
    return rotozoomSurfaceXY(source, angle * -57.29578f, sx, sy, 0);
}

SDL_Surface* TurnedCopy::get(SDL_Surface* source, float angle, float sx, float sy, bool& kept) {
    kept = true;
    if (copy_ && from_ == source && angle_ == angle && sx_ == sx && sy_ == sy)
        return copy_;
    // The old copy goes first, so that the new one may take its memory.
    drop();
    SDL_Surface* copy = make_turned(source, angle, sx, sy);
    kept = false;
    if (!copy)
        return nullptr;
    const int64_t bytes = int64_t(copy->h) * copy->pitch;
    if (keptBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes <= KEPT_BUDGET) {
        kept = true;
        copy_ = copy;
        from_ = source;
        angle_ = angle;
        sx_ = sx;
        sy_ = sy;
        bytes_ = bytes;
    } else {
        keptBytes.fetch_sub(bytes, std::memory_order_relaxed);
    }
    return copy;
}

void TurnedCopy::drop() {
    if (!copy_)
        return;
    SDL_FreeSurface(copy_);
    keptBytes.fetch_sub(bytes_, std::memory_order_relaxed);
    copy_ = nullptr;
    from_ = nullptr;
    bytes_ = 0;
}

namespace {
// SDL_UpperBlit of the whole of `source` with its corner at (x, y), blended
// here where that is SDL's per-pixel alpha blit onto a 565 screen.
void blit(SDL_Surface* source, SDL_Surface* screen, int16_t x, int16_t y) {
    if (blends_argb_565(source, screen)) {
        blit_blended(source, nullptr, screen, x, y);
        return;
    }
    SDL_Rect to = {x, y, 0, 0};
    SDL_UpperBlit(source, nullptr, screen, &to);
}
} // namespace

void draw_surface(SDL_Surface* screen, SDL_Surface* blitted, SDL_Surface* source, float w, float h, float x, float y,
                  float angle, float sx, float sy, float ox, float oy, TurnedCopy* cache) {
    // One test for all seven: a sum of floats in double cannot overflow, so
    // it is finite exactly when every term is.
    if (!std::isfinite(double(x) + y + angle + sx + sy + ox + oy))
        return;
    // Nothing to draw, and SDL_gfx cannot scale a surface without pixels.
    if (source->w <= 0 || source->h <= 0)
        return;

    // The corner of the object after scaling and turning about its origin.
    double a = static_cast<double>(ox * sx), b = static_cast<double>(oy * sy);
    double c = 1, s = 0; // unturned objects, the common case, skip the trigonometry
    if (angle != 0) {
        c = std::cos(static_cast<double>(angle));
        s = std::sin(static_cast<double>(angle));
    }
    double cornerX = x - (a * c - b * s);
    double cornerY = y - (a * s + b * c);

    if (angle == 0 && sx == 1 && sy == 1) {
        blit(blitted, screen, to_int16(cornerX), to_int16(cornerY));
        return;
    }

    // Refuse copies SDL cannot hold before asking for them.
    double scaledW = std::fabs(double(w) * sx), scaledH = std::fabs(double(h) * sy);
    double boundW = scaledW * std::fabs(c) + scaledH * std::fabs(s);
    double boundH = scaledW * std::fabs(s) + scaledH * std::fabs(c);
    if (boundW > MAX_COPY_SIDE || boundH > MAX_COPY_SIDE)
        return;

    bool kept = false;
    SDL_Surface* copy = cache ? cache->get(source, angle, sx, sy, kept) : make_turned(source, angle, sx, sy);
    if (!copy)
        return;
    double toX, toY;
    if (angle == 0 && sx > 0 && sy > 0) {
        // Only scaled: the corner stays, moved by the zoom's rounding.
        toX = std::trunc(float(to_int16(cornerX)) - (float(copy->w) - sx * w));
        toY = std::trunc(float(to_int16(cornerY)) - (float(copy->h) - sy * h));
    } else {
        // The copy is centred on where the object's centre goes.
        double u = (double(w) / 2 - ox) * sx, v = (double(h) / 2 - oy) * sy;
        double centreX = x + (u * c - v * s);
        double centreY = y + (u * s + v * c);
        toX = std::floor(centreX - copy->w / 2.0 + 0.5);
        toY = std::floor(centreY - copy->h / 2.0 + 0.5);
    }
    blit(copy, screen, to_int16(toX), to_int16(toY));
    if (!kept)
        SDL_FreeSurface(copy);
}

} // namespace sdl
} // namespace graphics
} // namespace jarn
