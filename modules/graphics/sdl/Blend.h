#pragma once

#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace jarn {
namespace graphics {
namespace sdl {

// Blends a `w` x `h` block of 32-bit pixels with alpha in the top byte
// (0xAARRGGBB: the screen's alpha format for a 565 screen) over 565
// pixels, exactly as SDL's per-pixel alpha blit from that format does:
// alpha cut to 5 bits, 31 copying the colour, anything less mixing 5-, 6-
// and 5-bit channels by alpha / 32. Pitches are in bytes. Eight pixels at a
// time where the processor has SSE2.
void blend_argb_565(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch, int w, int h);

// True when blits of `source` onto `screen` are blend_argb_565's: a
// 0xAARRGGBB source with per-pixel alpha (which SDL uses in place of any
// surface alpha) and no colour key, onto a 565 screen that needs no lock.
bool blends_argb_565(const SDL_Surface* source, const SDL_Surface* screen);

} // namespace sdl
} // namespace graphics
} // namespace jarn
