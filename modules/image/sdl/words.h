#pragma once

struct SDL_Surface;

namespace jarn {
namespace image {
namespace sdl {

// The layout ImageData keeps its pixels in: 32 bits a pixel, each native
// word r << 24 | g << 16 | b << 8 | a, rows 4 * width bytes apart.

// A new surface of that layout, every pixel 0, 0, 0, 0 (null, with SDL's
// error set, when it cannot be had).
SDL_Surface* new_words(int width, int height);

// Turns a decoded surface into that layout, with the pixels
// SDL_ConvertSurface to it gives. Pictures of 8-bit channels in 3 or 4
// bytes, without a colour key, are turned by a direct loop, in place when
// their rows already are 4 * width bytes; every other layout goes through
// SDL_ConvertSurface. The surface is
// taken over: it is either returned or freed. Null, with SDL's error set,
// when no surface for the result can be had.
SDL_Surface* to_words(SDL_Surface* decoded);

} // namespace sdl
} // namespace image
} // namespace jarn
