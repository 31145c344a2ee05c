#pragma once

#include <cstdint>

#include <SDL_video.h>

namespace jarn {
namespace graphics {
namespace sdl {

// How SDL rounds a blit of alpha pixels: both cut alpha to 5 bits and mix
// by alpha / 32, and copy the most opaque pixels' colour instead.
enum class Rounding : uint8_t {
    Plain,   // as SDL's plain blit: alpha from 248 copies
    Encoded, // as its run-length encoded blit: only alpha 255 copies
};

// Blends a `w` x `h` block of 32-bit pixels with alpha in the top byte
// (0xAARRGGBB: the screen's alpha format for a 565 screen) over 565
// pixels, exactly as SDL's per-pixel alpha blits from that format do.
// Pitches are in bytes. Eight pixels at a time where the processor has
// SSE2.
void blend_argb_565(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch, int w, int h,
                    Rounding rounding = Rounding::Plain);

// True when blits of `source` onto `screen` are blend_argb_565's: a
// 0xAARRGGBB source with per-pixel alpha (which SDL uses in place of any
// surface alpha or colour key, as on SDL_gfx's turned copies), not
// encoded, onto a 565 screen that needs no lock.
bool blends_argb_565(const SDL_Surface* source, const SDL_Surface* screen);

// The part of `from` (null: all) of `source` that SDL_UpperBlit would
// draw with its corner at (x, y): clipped to the source, moving the corner
// in SDL's 16-bit field, and to the screen's clipping rectangle. False
// when nothing is left.
struct BlitRects {
    // Of equal sizes, within the source and the screen, whose 16-bit
    // pitches keep every offset in SDL's 16-bit fields.
    SDL_Rect from, to;
};
bool clip_blit(const SDL_Surface* source, const SDL_Rect* from, const SDL_Surface* screen, int16_t x, int16_t y,
               BlitRects& rects);

// SDL_UpperBlit of `from` (null: all) of `source` with its corner at
// (x, y), done by blend_argb_565: for a pair blends_argb_565 accepts.
void blit_blended(const SDL_Surface* source, const SDL_Rect* from, SDL_Surface* screen, int16_t x, int16_t y,
                  Rounding rounding = Rounding::Plain);

// The same done by copying rows with plain stores, for a source in the
// screen's own format with neither alpha nor colour key. (SDL copies them
// with stores that bypass the cache, slow for small blits such as tiles.)
void blit_copied(const SDL_Surface* source, const SDL_Rect* from, SDL_Surface* screen, int16_t x, int16_t y);

} // namespace sdl
} // namespace graphics
} // namespace jarn
