#pragma once

#include <cstdint>
#include <mutex>
#include <shared_mutex>

struct SDL_Surface;

namespace jarn {
namespace graphics {
namespace sdl {

// The screen surface that exists now, or null. Images and fonts draw onto
// it at the moment they are drawn, whatever screen existed when they were
// made.
SDL_Surface* current_screen();

// The screen for the length of one drawing: any thread may draw while
// another sets a new mode, and SDL frees the old screen's pixels with it.
// Drawings hold the screen shared and never nest; ScreenChange waits until
// none is under way.
class ScreenHold {
public:
    ScreenHold();
    SDL_Surface* get() const { return screen_; }

private:
    std::shared_lock<std::shared_mutex> lock_;
    SDL_Surface* screen_;
};

// Held around every change of the screen, set_current_screen included.
class ScreenChange {
public:
    ScreenChange();

private:
    std::unique_lock<std::shared_mutex> lock_;
};
void set_current_screen(SDL_Surface* screen);

// A copy of a 32-bit surface converted to the screen's own alpha format,
// made when first asked for and again whenever the screen's format
// changes: blits from it take SDL's fast path. Its user serialises calls.
class DisplayCopy {
public:
    DisplayCopy() = default;
    ~DisplayCopy() { drop(); }
    DisplayCopy(const DisplayCopy&) = delete;
    DisplayCopy& operator=(const DisplayCopy&) = delete;

    // The copy of `source` for `screen`, or null when none can be made.
    SDL_Surface* of(SDL_Surface* source, SDL_Surface* screen);
    // The same copy run-length encoded (opaque runs stored ready to copy,
    // transparent ones skipped), for plain blits: SDL's fastest path. It
    // is made on first use; null when none can be made.
    SDL_Surface* encoded(SDL_Surface* source, SDL_Surface* screen);
    // A turned and scaled copy of `source`. The last small one made is kept
    // for the next call with the same source, angle and scales (a picture's
    // pixels never change); `kept` tells whether the caller must free it.
    SDL_Surface* turned(SDL_Surface* source, float angle, float sx, float sy, bool& kept);
    void drop();

private:
    SDL_Surface* copy_ = nullptr;
    SDL_Surface* encoded_ = nullptr;
    SDL_Surface* turned_ = nullptr;
    const SDL_Surface* turnedFrom_ = nullptr;
    float turnedAngle_ = 0, turnedSx_ = 0, turnedSy_ = 0;
    uint32_t format_[5] = {}; // bits per pixel and the four masks
};

// A script coordinate as SDL's 16-bit field: truncated toward zero to a
// 32-bit integer with wrapping, then its low 16 bits.
int16_t to_int16(double value);

// Draws an object of w x h pixels onto `screen`, placed as Drawable::draw
// describes. Unturned and unscaled it is one blit of `blitted`; otherwise a
// turned and scaled copy of `source` (a 32-bit surface of the same pixels,
// which may be `blitted` itself) is made, blitted and freed. Non-finite
// arguments, and copies too large to make, draw nothing.
// With a `cache`, turned copies come from and stay in it.
void draw_surface(SDL_Surface* screen, SDL_Surface* blitted, SDL_Surface* source, float w, float h, float x, float y,
                  float angle, float sx, float sy, float ox, float oy, DisplayCopy* cache = nullptr);

} // namespace sdl
} // namespace graphics
} // namespace jarn
