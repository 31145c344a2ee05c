#include "Blend.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace jarn {
namespace graphics {
namespace sdl {

namespace {

// 565 with its green moved above red and blue, gaps between the three, so
// that one multiplication scales all of them: 00000GGGGGG00000RRRRR000000BBBBB.
const uint32_t SPREAD_MASK = 0x07e0f81f;

inline uint16_t blend_one(uint32_t s, uint16_t under, uint32_t fullShift) {
    const uint32_t alpha = s >> 27;
    if (s >> fullShift == 0xffffffffu >> fullShift)
        return uint16_t((s >> 8 & 0xf800) + (s >> 5 & 0x7e0) + (s >> 3 & 0x1f));
    const uint32_t spread = ((s & 0xfc00) << 11) + (s >> 8 & 0xf800) + (s >> 3 & 0x1f);
    uint32_t d = (under | uint32_t(under) << 16) & SPREAD_MASK;
    // Unsigned, as the fields borrow from each other in the difference
    // and the mask clears what the borrows leave.
    d += (spread - d) * alpha >> 5;
    d &= SPREAD_MASK;
    return uint16_t(d | d >> 16);
}

#ifdef __SSE2__
// Four sources as 565 pixels in 32-bit lanes.
inline __m128i copied(__m128i s) {
    return _mm_add_epi32(_mm_add_epi32(_mm_and_si128(_mm_srli_epi32(s, 8), _mm_set1_epi32(0xf800)),
                                       _mm_and_si128(_mm_srli_epi32(s, 5), _mm_set1_epi32(0x7e0))),
                         _mm_and_si128(_mm_srli_epi32(s, 3), _mm_set1_epi32(0x1f)));
}

// blend_one for four pixels: `s` the sources, `under` the 565 pixels below
// them widened to 32 bits. Returns the four results in 32-bit lanes.
inline __m128i blend_four(__m128i s, __m128i under, __m128i full) {
    const __m128i spreadMask = _mm_set1_epi32(int(SPREAD_MASK));
    const __m128i alpha = _mm_srli_epi32(s, 27);
    const __m128i spread = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(_mm_and_si128(s, _mm_set1_epi32(0xfc00)), 11),
                                                       _mm_and_si128(_mm_srli_epi32(s, 8), _mm_set1_epi32(0xf800))),
                                         _mm_and_si128(_mm_srli_epi32(s, 3), _mm_set1_epi32(0x1f)));
    const __m128i d = _mm_and_si128(_mm_or_si128(under, _mm_slli_epi32(under, 16)), spreadMask);
    const __m128i diff = _mm_sub_epi32(spread, d);
    // The low 32 bits of diff * alpha (alpha below 32) from 16-bit
    // products: both halves times alpha, plus the carry out of the low one.
    const __m128i alpha16 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i product =
        _mm_add_epi32(_mm_mullo_epi16(diff, alpha16), _mm_slli_epi32(_mm_mulhi_epu16(diff, alpha16), 16));
    __m128i mixed = _mm_and_si128(_mm_add_epi32(d, _mm_srli_epi32(product, 5)), spreadMask);
    mixed = _mm_and_si128(_mm_or_si128(mixed, _mm_srli_epi32(mixed, 16)), _mm_set1_epi32(0xffff));
    return _mm_or_si128(_mm_and_si128(full, copied(s)), _mm_andnot_si128(full, mixed));
}

// Eight 32-bit lanes of values below 65536 as eight 16-bit ones: moved
// into the signed range, packed with signed saturation, moved back.
inline __m128i pack_unsigned16(__m128i low, __m128i high) {
    const __m128i bias32 = _mm_set1_epi32(0x8000);
    const __m128i bias16 = _mm_set1_epi16(-0x8000);
    return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(low, bias32), _mm_sub_epi32(high, bias32)), bias16);
}
#endif

// Clips one axis of a blit as SDL_UpperBlit does: `length` pixels from
// `from` in the source to `to` on the screen, against the clipping span
// that starts at `start` and is `size` long.
inline void clip_axis(int& length, int& from, int& to, int start, int size) {
    int d = start - to;
    if (d > 0) {
        length -= d;
        to += d;
        from += d;
    }
    d = to + length - start - size;
    if (d > 0)
        length -= d;
}

} // namespace

bool clip_blit(const SDL_Surface* source, const SDL_Rect* from, const SDL_Surface* screen, int16_t x, int16_t y,
               BlitRects& rects) {
    int fromX = 0, fromY = 0, w = source->w, h = source->h;
    int toX = x, toY = y;
    if (from) {
        // The source rectangle clipped to the source, moving the corner
        // in SDL's 16-bit field.
        fromX = from->x;
        fromY = from->y;
        w = from->w;
        h = from->h;
        if (fromX < 0) {
            w += fromX;
            toX = int16_t(toX - fromX);
            fromX = 0;
        }
        if (fromY < 0) {
            h += fromY;
            toY = int16_t(toY - fromY);
            fromY = 0;
        }
        w = std::min(w, source->w - fromX);
        h = std::min(h, source->h - fromY);
    }
    const SDL_Rect& clip = screen->clip_rect;
    clip_axis(w, fromX, toX, clip.x, clip.w);
    clip_axis(h, fromY, toY, clip.y, clip.h);
    if (w <= 0 || h <= 0)
        return false;
    rects.from = {Sint16(fromX), Sint16(fromY), Uint16(w), Uint16(h)};
    rects.to = {Sint16(toX), Sint16(toY), Uint16(w), Uint16(h)};
    return true;
}

namespace {
// The first byte of the pixel at the corner of `r` in `s`.
template <typename Byte>
Byte* corner(const SDL_Surface* s, const SDL_Rect& r) {
    return static_cast<Byte*>(s->pixels) + r.y * s->pitch + r.x * s->format->BytesPerPixel;
}
} // namespace

void blit_blended(const SDL_Surface* source, const SDL_Rect* from, SDL_Surface* screen, int16_t x, int16_t y,
                  Rounding rounding) {
    BlitRects r;
    if (!clip_blit(source, from, screen, x, y, r))
        return;
    blend_argb_565(corner<const uint8_t>(source, r.from), source->pitch, corner<uint8_t>(screen, r.to),
                   screen->pitch, r.from.w, r.from.h, rounding);
}

void blit_copied(const SDL_Surface* source, const SDL_Rect* from, SDL_Surface* screen, int16_t x, int16_t y) {
    BlitRects r;
    if (!clip_blit(source, from, screen, x, y, r))
        return;
    const uint8_t* row = corner<const uint8_t>(source, r.from);
    uint8_t* to = corner<uint8_t>(screen, r.to);
    const size_t bytes = size_t(r.from.w) * size_t(screen->format->BytesPerPixel);
    for (int i = 0; i < r.from.h; ++i, row += source->pitch, to += screen->pitch)
        memcpy(to, row, bytes);
}

// Threads that draw at once write the one screen's pixels in whatever
// order they run, as SDL's own blits do; the thread checker leaves this
// loop's pixel accesses unchecked, as it leaves SDL's.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((no_sanitize("thread")))
#endif
void blend_argb_565(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch, int w, int h, Rounding rounding) {
    // Alpha at or above 2^fullShift - 1 in the top bits copies the colour.
    const uint32_t fullShift = rounding == Rounding::Encoded ? 24 : 27;
    for (int y = 0; y < h; ++y, from += fromPitch, to += toPitch) {
        const uint8_t* s = from;
        uint8_t* d = to;
        int x = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i top = _mm_set1_epi32(int(0xffffffffu >> fullShift));
        for (; x + 8 <= w; x += 8, s += 32, d += 16) {
            const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
            // Eight pixels too transparent to show leave the screen as it is.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(_mm_or_si128(s0, s1), 27), zero)) == 0xffff)
                continue;
            const __m128i full0 = _mm_cmpeq_epi32(_mm_srli_epi32(s0, int(fullShift)), top);
            const __m128i full1 = _mm_cmpeq_epi32(_mm_srli_epi32(s1, int(fullShift)), top);
            __m128i out;
            if (_mm_movemask_epi8(_mm_and_si128(full0, full1)) == 0xffff) {
                out = pack_unsigned16(copied(s0), copied(s1));
            } else {
                const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
                out = pack_unsigned16(blend_four(s0, _mm_unpacklo_epi16(under, zero), full0),
                                      blend_four(s1, _mm_unpackhi_epi16(under, zero), full1));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
        }
#endif
        for (; x < w; ++x, s += 4, d += 2) {
            uint32_t pixel;
            uint16_t under;
            memcpy(&pixel, s, 4);
            memcpy(&under, d, 2);
            under = blend_one(pixel, under, fullShift);
            memcpy(d, &under, 2);
        }
    }
}

bool blends_argb_565(const SDL_Surface* source, const SDL_Surface* screen) {
    const SDL_PixelFormat* s = source->format;
    const SDL_PixelFormat* d = screen->format;
    return s->BitsPerPixel == 32 && s->Amask == 0xff000000 && s->Rmask == 0xff0000 && s->Gmask == 0xff00 &&
           s->Bmask == 0xff && (source->flags & (SDL_SRCALPHA | SDL_RLEACCEL)) == SDL_SRCALPHA &&
           d->BitsPerPixel == 16 && d->Rmask == 0xf800 && d->Gmask == 0x7e0 && d->Bmask == 0x1f &&
           !SDL_MUSTLOCK(screen);
}

} // namespace sdl
} // namespace graphics
} // namespace jarn
