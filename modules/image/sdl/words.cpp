#include "words.h"

#include <SDL.h>

#include <cstring>

namespace jarn {
namespace image {
namespace sdl {

namespace {

const Uint32 RED_MASK = 0xff000000, GREEN_MASK = 0xff0000, BLUE_MASK = 0xff00, ALPHA_MASK = 0xff;

// Where a direct loop finds each channel: the right shift of the pixel
// value (read as SDL reads it) that brings the channel to the low byte. A
// picture without alpha has alphaMask 0 and opaque 0xff, others the reverse.
struct Channels {
    int red, green, blue, alpha;
    Uint32 alphaMask, opaque;
};

// Whether `mask` selects one whole byte of a `bytes`-byte pixel value.
bool whole_byte(Uint32 mask, Uint8 shift, int bytes) {
    return shift % 8 == 0 && shift < bytes * 8 && mask == Uint32(0xff) << shift;
}

// The channels of a layout the direct loops take, false for any other.
bool direct_channels(const SDL_Surface* s, Channels& c) {
    const SDL_PixelFormat* f = s->format;
    int bytes = f->BytesPerPixel;
    if (f->palette || (bytes != 3 && bytes != 4) || (s->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL)))
        return false;
    if (!whole_byte(f->Rmask, f->Rshift, bytes) || !whole_byte(f->Gmask, f->Gshift, bytes) ||
        !whole_byte(f->Bmask, f->Bshift, bytes))
        return false;
    c = {f->Rshift, f->Gshift, f->Bshift, 0, 0, 0xff};
    if (f->Amask) {
        if (!whole_byte(f->Amask, f->Ashift, bytes))
            return false;
        c.alpha = f->Ashift;
        c.alphaMask = 0xff;
        c.opaque = 0;
    } else if ((s->flags & SDL_SRCALPHA) || f->alpha != SDL_ALPHA_OPAQUE) {
        // A surface-wide alpha, which the conversion treats on its own.
        return false;
    }
    return true;
}

// The word of one pixel value.
constexpr Uint32 word(Uint32 v, const Channels& c) {
    return (v >> c.red & 0xff) << 24 | (v >> c.green & 0xff) << 16 | (v >> c.blue & 0xff) << 8 |
           (v >> c.alpha & c.alphaMask) | c.opaque;
}

bool operator==(const Channels& a, const Channels& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha &&
           a.alphaMask == b.alphaMask && a.opaque == b.opaque;
}

// What most readers hand over: bytes r, g, b, a or r, g, b in memory. Their
// loops are made with the shifts fixed, which turns a pixel of 4 bytes by
// one byte swap.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
constexpr Channels RGBA_BYTES = {0, 8, 16, 24, 0xff, 0}, RGB_BYTES = {0, 8, 16, 0, 0, 0xff};
#else
constexpr Channels RGBA_BYTES = {24, 16, 8, 0, 0xff, 0}, RGB_BYTES = {16, 8, 0, 0, 0, 0xff};
#endif

// Turns the pixels of `from` into words in `to`, row by row, by `turn`
// (pixel value to word); `to` may be `from` when its pixels have 4 bytes
// and its rows no gap.
template <typename Turn> void turn_rows(SDL_Surface* from, SDL_Surface* to, Turn turn) {
    const int width = from->w, height = from->h;
    if (from == to) {
        Uint32* pixels = static_cast<Uint32*>(from->pixels);
        for (size_t i = 0, count = size_t(width) * height; i < count; ++i)
            pixels[i] = turn(pixels[i]);
        return;
    }
    const int bytes = from->format->BytesPerPixel;
    for (int y = 0; y < height; ++y) {
        const Uint8* __restrict row = static_cast<const Uint8*>(from->pixels) + size_t(y) * from->pitch;
        Uint32* __restrict out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + size_t(y) * to->pitch);
        if (bytes == 4) {
            for (int x = 0; x < width; ++x) {
                Uint32 v;
                memcpy(&v, row + 4 * x, 4);
                out[x] = turn(v);
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const Uint8* p = row + 3 * x;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
            out[x] = turn(Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16);
#else
            out[x] = turn(Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | Uint32(p[2]));
#endif
        }
    }
}

// Makes the format of `s` describe words, once its pixels are words.
void describe_words(SDL_Surface* s) {
    SDL_PixelFormat* f = s->format;
    f->Rmask = RED_MASK;
    f->Gmask = GREEN_MASK;
    f->Bmask = BLUE_MASK;
    f->Amask = ALPHA_MASK;
    f->Rshift = 24;
    f->Gshift = 16;
    f->Bshift = 8;
    f->Ashift = 0;
    f->Rloss = f->Gloss = f->Bloss = f->Aloss = 0;
    f->colorkey = 0;
    f->alpha = SDL_ALPHA_OPAQUE;
    s->flags |= SDL_SRCALPHA;
}

SDL_Surface* converted(SDL_Surface* decoded) {
    SDL_PixelFormat format = {};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = RED_MASK;
    format.Gmask = GREEN_MASK;
    format.Bmask = BLUE_MASK;
    format.Amask = ALPHA_MASK;
    format.Rshift = 24;
    format.Gshift = 16;
    format.Bshift = 8;
    format.Ashift = 0;
    format.alpha = SDL_ALPHA_OPAQUE;
    return SDL_ConvertSurface(decoded, &format, SDL_SWSURFACE | SDL_SRCALPHA);
}

} // namespace

SDL_Surface* new_words(int width, int height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, width, height, 32, RED_MASK, GREEN_MASK, BLUE_MASK,
                                ALPHA_MASK);
}

SDL_Surface* to_words(SDL_Surface* decoded) {
    Channels c;
    if (!direct_channels(decoded, c)) {
        SDL_Surface* made = converted(decoded);
        SDL_FreeSurface(decoded);
        return made;
    }
    const int width = decoded->w, height = decoded->h;
    // Rows already one word a pixel with no gap turn where they are, so the
    // picture is never held twice.
    bool inPlace = decoded->format->BytesPerPixel == 4 && decoded->pitch == width * 4 &&
                   !(decoded->flags & SDL_PREALLOC);
    SDL_Surface* made = inPlace ? decoded : new_words(width, height);
    if (!made) {
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    SDL_LockSurface(decoded);
    if (c == RGBA_BYTES)
        turn_rows(decoded, made, [](Uint32 v) { return word(v, RGBA_BYTES); });
    else if (c == RGB_BYTES)
        turn_rows(decoded, made, [](Uint32 v) { return word(v, RGB_BYTES); });
    else
        turn_rows(decoded, made, [&c](Uint32 v) { return word(v, c); });
    SDL_UnlockSurface(decoded);
    if (inPlace) {
        describe_words(made);
        return made;
    }
    SDL_FreeSurface(decoded);
    return made;
}

} // namespace sdl
} // namespace image
} // namespace jarn
