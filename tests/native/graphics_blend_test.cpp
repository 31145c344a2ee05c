#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "modules/graphics/sdl/Blend.h"

using jarn::graphics::sdl::blend_argb_565;
using jarn::graphics::sdl::blends_argb_565;
using jarn::graphics::sdl::Rounding;

namespace {

// SDL's per-pixel alpha blits from the screen's alpha format onto a 565
// surface are what the blend must leave, pixel for pixel.
class Blend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        ASSERT_NE(SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE), nullptr);
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    // A surface of w x h pixels in the screen's alpha format.
    static SDL_Surface* alpha_surface(int w, int h) {
        SDL_Surface* made =
            SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0xff000000, 0xff0000, 0xff00, 0xff);
        SDL_Surface* display = made ? SDL_DisplayFormatAlpha(made) : nullptr;
        SDL_FreeSurface(made);
        return display;
    }
    static SDL_Surface* surface_565(int w, int h) {
        return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xf800, 0x7e0, 0x1f, 0);
    }
};

TEST_F(Blend, LeavesWhatSDLBlitsForEveryAlphaWidthAndPlace) {
    // Random colours over random screens, each row of the source of one
    // alpha (all 256 of them), and every width up to 40 at every start
    // within eight pixels, so that whole groups of eight and every
    // remainder meet both aligned and unaligned pixels; rounded as SDL's
    // plain blit and as its blit of a run-length encoded copy.
    const int W = 48, H = 256;
    SDL_Surface* source = alpha_surface(W, H);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(blends_argb_565(source, SDL_GetVideoSurface()));
    std::mt19937 random(20270102);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            static_cast<uint32_t*>(source->pixels)[y * source->pitch / 4 + x] =
                uint32_t(y) << 24 | (random() & 0xffffff);
    // The encoded copy lives on the source's pixels, as the images' does.
    const SDL_PixelFormat* f = source->format;
    SDL_Surface* encoded =
        SDL_CreateRGBSurfaceFrom(source->pixels, W, H, 32, source->pitch, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    ASSERT_NE(encoded, nullptr);
    ASSERT_EQ(SDL_SetAlpha(encoded, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE), 0);
    // A colour key that some pixels match changes nothing where pixels
    // have alpha.
    SDL_Surface* keyed =
        SDL_CreateRGBSurfaceFrom(source->pixels, W, H, 32, source->pitch, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    ASSERT_NE(keyed, nullptr);
    ASSERT_EQ(SDL_SetColorKey(keyed, SDL_SRCCOLORKEY, static_cast<uint32_t*>(source->pixels)[3]), 0);
    ASSERT_TRUE(blends_argb_565(keyed, SDL_GetVideoSurface()));
    const struct {
        const char* name;
        Rounding rounding;
        SDL_Surface* blitted;
    } cases[] = {
        {"plain", Rounding::Plain, source}, {"encoded", Rounding::Encoded, encoded}, {"keyed", Rounding::Plain, keyed}};
    SDL_Surface* sdl = surface_565(W + 8, H);
    SDL_Surface* ours = surface_565(W + 8, H);
    ASSERT_NE(sdl, nullptr);
    ASSERT_NE(ours, nullptr);
    for (const auto& c : cases)
        for (int w = 1; w <= 40; ++w)
            for (int start = 0; start < 8; ++start) {
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W + 8; ++x) {
                        const uint16_t under = uint16_t(random());
                        static_cast<uint16_t*>(sdl->pixels)[y * sdl->pitch / 2 + x] = under;
                        static_cast<uint16_t*>(ours->pixels)[y * ours->pitch / 2 + x] = under;
                    }
                SDL_Rect from = {Sint16(start), 0, Uint16(w), Uint16(H)}, to = {Sint16(start), 0, 0, 0};
                ASSERT_EQ(SDL_BlitSurface(c.blitted, &from, sdl, &to), 0);
                blend_argb_565(static_cast<const uint8_t*>(source->pixels) + start * 4, source->pitch,
                               static_cast<uint8_t*>(ours->pixels) + start * 2, ours->pitch, w, H, c.rounding);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W + 8; ++x) {
                        const uint16_t want = static_cast<uint16_t*>(sdl->pixels)[y * sdl->pitch / 2 + x];
                        const uint16_t got = static_cast<uint16_t*>(ours->pixels)[y * ours->pitch / 2 + x];
                        ASSERT_EQ(got, want)
                            << c.name << ": width " << w << " from " << start << ", pixel " << x << ", alpha " << y;
                    }
            }
    SDL_FreeSurface(encoded);
    SDL_FreeSurface(keyed);
    SDL_FreeSurface(source);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(ours);
}

TEST_F(Blend, OnlyTheFormatsItBlendsAsSDL) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_Surface* withAlpha = alpha_surface(4, 4);
    SDL_Surface* plain = SDL_DisplayFormat(withAlpha);
    SDL_Surface* wide = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_Surface* encoded = alpha_surface(4, 4);
    ASSERT_NE(withAlpha, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(encoded, nullptr);
    // Its pixels are SDL's once it is encoded at its first blit.
    SDL_SetAlpha(encoded, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
    SDL_Rect corner = {0, 0, 0, 0};
    ASSERT_EQ(SDL_BlitSurface(encoded, nullptr, screen, &corner), 0);
    EXPECT_TRUE(blends_argb_565(withAlpha, screen));
    EXPECT_FALSE(blends_argb_565(plain, screen));   // no alpha
    EXPECT_FALSE(blends_argb_565(encoded, screen)); // encoded
    EXPECT_FALSE(blends_argb_565(withAlpha, wide)); // not onto 565
    SDL_SetAlpha(withAlpha, 0, SDL_ALPHA_OPAQUE);
    EXPECT_FALSE(blends_argb_565(withAlpha, screen)); // alpha turned off
    for (SDL_Surface* s : {withAlpha, plain, wide, encoded})
        SDL_FreeSurface(s);
}

} // namespace
