#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

#include "modules/image/sdl/words.h"

using jarn::image::sdl::to_words;

namespace {

const Uint32 R = 0xff000000, G = 0xff0000, B = 0xff00, A = 0xff;

// A source layout a reader may hand over: its depth, masks, the bytes its
// rows carry past the pixels (0: SDL's own rows), and whether it keys a colour.
struct Layout {
    const char* what;
    int bits;
    Uint32 r, g, b, a;
    int padding;
    bool colourKey;
};

// The layout every picture ends in, through SDL_ConvertSurface to the
// format SDL makes of the word masks.
SDL_Surface* reference(SDL_Surface* s) {
    SDL_Surface* words = jarn::image::sdl::new_words(1, 1);
    SDL_Surface* converted = SDL_ConvertSurface(s, words->format, SDL_SWSURFACE | SDL_SRCALPHA);
    SDL_FreeSurface(words);
    return converted;
}

} // namespace

// Whatever path a layout takes (in place, a direct loop into a new surface,
// or SDL's conversion), the words are the ones SDL's conversion makes.
TEST(ImageWords, EveryLayoutTurnsIntoTheWordsSdlConversionGives) {
    const Layout layouts[] = {
        {"bytes r, g, b, a (PNG with alpha)", 32, 0xff, 0xff00, 0xff0000, 0xff000000, 0, false},
        {"bytes r, g, b, x", 32, 0xff, 0xff00, 0xff0000, 0, 0, false},
        {"words a r g b", 32, 0xff0000, 0xff00, 0xff, 0xff000000, 0, false},
        {"words x r g b", 32, 0xff0000, 0xff00, 0xff, 0, 0, false},
        {"the words themselves", 32, R, G, B, A, 0, false},
        {"bytes r, g, b, a in padded rows", 32, 0xff, 0xff00, 0xff0000, 0xff000000, 8, false},
        {"bytes r, g, b (PNG, JPEG)", 24, 0xff, 0xff00, 0xff0000, 0, 0, false},
        {"bytes b, g, r (BMP)", 24, 0xff0000, 0xff00, 0xff, 0, 0, false},
        {"bytes r, g, b in padded rows", 24, 0xff, 0xff00, 0xff0000, 0, 5, false},
        {"bytes r, g, b with a colour key", 24, 0xff, 0xff00, 0xff0000, 0, 0, true},
        {"words x r g b with a colour key", 32, 0xff0000, 0xff00, 0xff, 0, 0, true},
        {"16 bits 5-6-5", 16, 0xf800, 0x7e0, 0x1f, 0, 0, false},
        {"16 bits 4-4-4-4", 16, 0xf000, 0xf00, 0xf0, 0xf, 0, false},
        {"8-bit palette", 8, 0, 0, 0, 0, 0, false},
    };
    std::mt19937 random(15);
    std::vector<Uint8> bytes(4096);
    for (Uint8& byte : bytes)
        byte = Uint8(random());
    SDL_Color colours[256];
    for (SDL_Color& c : colours)
        c = {Uint8(random()), Uint8(random()), Uint8(random()), 0};
    for (const Layout& l : layouts) {
        const int width = 7, height = 5;
        const int pitch = (width * l.bits / 8 + l.padding + 3) / 4 * 4;
        // Two alike surfaces: one for SDL's conversion, one for to_words.
        // Padded rows are the random bytes themselves, which both read.
        SDL_Surface* surfaces[2];
        for (SDL_Surface*& s : surfaces) {
            s = l.padding ? SDL_CreateRGBSurfaceFrom(bytes.data(), width, height, l.bits, pitch, l.r, l.g, l.b, l.a)
                          : SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, l.bits, l.r, l.g, l.b, l.a);
            ASSERT_NE(s, nullptr) << l.what;
            ASSERT_EQ(s->pitch, pitch) << l.what;
            if (!l.padding)
                memcpy(s->pixels, bytes.data(), size_t(pitch) * height);
            if (l.bits == 8)
                SDL_SetColors(s, colours, 0, 256);
            // The key is the first pixel's value.
            Uint32 first = *static_cast<Uint32*>(s->pixels) & Uint32((uint64_t(1) << l.bits) - 1);
            if (l.colourKey)
                SDL_SetColorKey(s, SDL_SRCCOLORKEY, first);
        }
        SDL_Surface* expected = reference(surfaces[0]);
        SDL_FreeSurface(surfaces[0]);
        SDL_Surface* got = to_words(surfaces[1]);
        ASSERT_NE(expected, nullptr) << l.what;
        ASSERT_NE(got, nullptr) << l.what;
        EXPECT_EQ(got->w, width) << l.what;
        EXPECT_EQ(got->h, height) << l.what;
        EXPECT_EQ(got->pitch, width * 4) << l.what;
        const SDL_PixelFormat* f = got->format;
        EXPECT_EQ(f->BytesPerPixel, 4) << l.what;
        EXPECT_TRUE(f->Rmask == R && f->Gmask == G && f->Bmask == B && f->Amask == A) << l.what;
        EXPECT_TRUE(f->Rshift == 24 && f->Gshift == 16 && f->Bshift == 8 && f->Ashift == 0) << l.what;
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(memcmp(static_cast<Uint8*>(got->pixels) + y * got->pitch,
                             static_cast<Uint8*>(expected->pixels) + y * expected->pitch, width * 4),
                      0)
                << l.what << ", row " << y;
        SDL_FreeSurface(expected);
        SDL_FreeSurface(got);
    }
}
