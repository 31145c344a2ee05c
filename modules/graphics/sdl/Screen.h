#pragma once

#include <cstdint>

struct SDL_Surface;

namespace jarn {
namespace graphics {
namespace sdl {

// The screen surface that exists now, or null. Images and fonts draw onto
// it at the moment they are drawn, whatever screen existed when they were
// made.
SDL_Surface* current_screen();
void set_current_screen(SDL_Surface* screen);

// A script coordinate as SDL's 16-bit field: truncated toward zero to a
// 32-bit integer with wrapping, then its low 16 bits.
int16_t to_int16(double value);

// Draws `source` (a 32-bit surface standing for an object of w x h pixels)
// onto `screen`, placed as Drawable::draw describes. Unturned and unscaled
// it is one blit; otherwise a turned and scaled copy is made, blitted and
// freed. Non-finite arguments, and copies too large to make, draw nothing.
void draw_surface(SDL_Surface* screen, SDL_Surface* source, float w, float h, float x, float y, float angle,
                  float sx, float sy, float ox, float oy);

} // namespace sdl
} // namespace graphics
} // namespace jarn
