#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "runtime/narrow.h"

struct SDL_Surface;

namespace jarn {
namespace graphics {
namespace sdl {

// The screen surface that exists now, or null. Images and fonts draw onto
// it at the moment they are drawn, whatever screen existed when they were
// made.
inline SDL_Surface* current_screen() {
    extern std::atomic<SDL_Surface*> screenNow;
    return screenNow.load(std::memory_order_acquire);
}

// The drawings under way, and CHANGING while a change of the screen runs.
extern std::atomic<int32_t> screenHolds;
const int32_t CHANGING = int32_t(1) << 30;

// The screen for the length of one drawing: any thread may draw while
// another sets a new mode, and SDL frees the old screen's pixels with it.
// Drawings hold the screen shared and never nest; ScreenChange waits until
// none is under way. Holding costs one atomic addition when no change is
// under way.
class ScreenHold {
public:
    ScreenHold() {
        if (screenHolds.fetch_add(1, std::memory_order_acquire) & CHANGING)
            waitForChange();
        screen_ = current_screen();
    }
    ~ScreenHold() { screenHolds.fetch_sub(1, std::memory_order_release); }
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;
    SDL_Surface* get() const { return screen_; }

private:
    // Lets go, waits until the change has ended, and holds again.
    static void waitForChange();
    SDL_Surface* screen_;
};

// Held around every change of the screen, set_current_screen included.
// One change runs at a time.
class ScreenChange {
public:
    ScreenChange();
    ~ScreenChange();
    ScreenChange(const ScreenChange&) = delete;
    ScreenChange& operator=(const ScreenChange&) = delete;

private:
    std::unique_lock<std::mutex> lock_;
};
void set_current_screen(SDL_Surface* screen);

// Counts the screens set: every set_current_screen makes a new generation,
// never 0. SDL's blit maps onto the screen belong to the generation they
// were made in; while a drawing holds the screen the generation stays.
inline uint32_t screen_generation() {
    extern std::atomic<uint32_t> screenGeneration;
    return screenGeneration.load(std::memory_order_acquire);
}

// Counts the screens' formats the same way: a screen in a format other
// than the last one's makes a new generation. Copies in the screen's own
// format belong to the format generation they were made in.
inline uint32_t format_generation() {
    extern std::atomic<uint32_t> formatGeneration;
    return formatGeneration.load(std::memory_order_acquire);
}

// What the two copies below share: one surface made from another, which
// the copy owns alone (so it is never copied) and frees in drop().
class KeptCopy {
protected:
    KeptCopy() = default;
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    SDL_Surface* copy_ = nullptr;
};

// One slot of the turned-copy cache: a turned and scaled copy of a surface
// kept for the next draw with the same source, angle and scales (a
// picture's pixels never change). All slots together keep at most a few
// megabytes, whatever the number of pictures. Its user serialises calls.
class TurnedCopy : private KeptCopy {
public:
    ~TurnedCopy() { drop(); }

    // The copy of `source`, or null; when `kept` is false the caller frees
    // it.
    SDL_Surface* get(SDL_Surface* source, float angle, float sx, float sy, bool& kept);
    void drop();

private:
    const SDL_Surface* from_ = nullptr;
    float angle_ = 0, sx_ = 0, sy_ = 0;
    int64_t bytes_ = 0; // the copy's share of the process-wide budget
};

// A copy of a 32-bit surface converted to the screen's own alpha format,
// made when first asked for and again whenever the screen's format
// changes: blits from it take SDL's fast path. Its user serialises calls.
class DisplayCopy : private KeptCopy {
public:
    ~DisplayCopy() { drop(); }

    // The copy of `source` for `screen`, or null when none can be made.
    SDL_Surface* of(SDL_Surface* source, SDL_Surface* screen);
    void drop();

private:
    uint32_t generation_ = 0; // the format generation of copy_
};

// A script coordinate as SDL's 16-bit field: truncated toward zero to a
// 32-bit integer with wrapping, then its low 16 bits.
inline int16_t to_int16(double value) {
    return static_cast<int16_t>(static_cast<uint16_t>(bind_number_to_int32(value)));
}

// Draws an object of w x h pixels onto `screen`, placed as Drawable::draw
// describes. Unturned and unscaled it is one blit of `blitted`; otherwise a
// turned and scaled copy of `source` (a surface of the same pixels, which
// may be `blitted` itself; SDL_gfx turns one that is not 32-bit through a
// 32-bit copy of its own) is made, blitted and freed. Non-finite
// arguments, and copies too large to make, draw nothing.
// With a `cache`, turned copies come from and stay in it.
void draw_surface(SDL_Surface* screen, SDL_Surface* blitted, SDL_Surface* source, float w, float h, float x, float y,
                  float angle, float sx, float sy, float ox, float oy, TurnedCopy* cache = nullptr);

} // namespace sdl
} // namespace graphics
} // namespace jarn
