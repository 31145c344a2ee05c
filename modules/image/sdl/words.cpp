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

inline Uint32 word(Uint32 v, const Channels& c) {
    return (v >> c.red & 0xff) << 24 | (v >> c.green & 0xff) << 16 | (v >> c.blue & 0xff) << 8 |
           (v >> c.alpha & c.alphaMask) | c.opaque;
}

// Turns `count` pixel values of 4 bytes, aligned, into words where they are.
void words_in_place(Uint32* pixels, size_t count, Channels c) {
    for (size_t i = 0; i < count; ++i)
        pixels[i] = word(pixels[i], c);
}

// Turns a row of `count` pixel values of 3 or 4 bytes into words.
void words_from_row(const Uint8* __restrict from, Uint32* __restrict to, int count, int bytes, Channels c) {
    if (bytes == 4) {
        for (int i = 0; i < count; ++i) {
            Uint32 v;
            memcpy(&v, from + 4 * i, 4);
            to[i] = word(v, c);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const Uint8* p = from + 3 * i;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        Uint32 v = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
#else
        Uint32 v = Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | Uint32(p[2]);
#endif
        to[i] = word(v, c);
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
    const int width = decoded->w, height = decoded->h, bytes = decoded->format->BytesPerPixel;
    // Rows already one word a pixel with no gap turn where they are, so the
    // picture is never held twice.
    bool inPlace = bytes == 4 && decoded->pitch == width * 4 && !(decoded->flags & SDL_PREALLOC);
    SDL_Surface* made = inPlace ? decoded : new_words(width, height);
    if (!made) {
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    SDL_LockSurface(decoded);
    if (inPlace) {
        words_in_place(static_cast<Uint32*>(decoded->pixels), size_t(width) * height, c);
        SDL_UnlockSurface(decoded);
        describe_words(decoded);
        return decoded;
    }
    for (int y = 0; y < height; ++y)
        words_from_row(static_cast<const Uint8*>(decoded->pixels) + size_t(y) * decoded->pitch,
                       reinterpret_cast<Uint32*>(static_cast<Uint8*>(made->pixels) + size_t(y) * made->pitch), width,
                       bytes, c);
    SDL_UnlockSurface(decoded);
    SDL_FreeSurface(decoded);
    return made;
}

} // namespace sdl
} // namespace image
} // namespace jarn
