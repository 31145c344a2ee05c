#include "Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

namespace jarn {
namespace graphics {
namespace sdl {

Font::Font(font::FontData* data) : height_(data->getHeight()) {
    int64_t largest = 0; // the largest advance, bearing or drop from the top
    for (int code = 0; code < font::FontData::GLYPH_COUNT; ++code) {
        font::GlyphData* g = data->getGlyphData(uint16_t(code));
        Glyph* glyph = new Glyph(g);
        glyph->load();
        glyphs_[code] = glyph;
        nativeSize_ += sizeof(Glyph) + size_t(std::max(g->getWidth(), 0)) * size_t(std::max(g->getHeight(), 0)) * 8;
        Place& p = places_[code];
        p.advance = g->getAdvance();
        p.bearingX = g->getBearingX();
        p.drop = int32_t(int64_t(height_) - g->getBearingY());
        p.inkLeft = p.bearingX + glyph->inkX();
        p.inkTop = p.drop + glyph->inkY();
        for (int64_t v : {int64_t(p.advance), int64_t(p.bearingX), int64_t(height_) - g->getBearingY()})
            largest = std::max(largest, v < 0 ? -v : v);
    }
    const int64_t bound = int64_t(1) << 22;
    exactLength_ = largest == 0 ? SIZE_MAX : size_t(std::max<int64_t>(bound / largest - 2, 0));
}

Font::~Font() {
    for (Glyph* g : glyphs_)
        g->release();
}

float Font::getHeight() const { return float(height_) / lineHeight_; }

int32_t Font::getWidth(const char* text, size_t length) const {
    int32_t w = 0;
    if (length <= exactLength_) {
        for (size_t i = 0; i < length; ++i)
            w += places_[uint8_t(text[i])].advance;
        return w;
    }
    for (size_t i = 0; i < length; ++i)
        w = advanced(w, uint8_t(text[i]));
    return w;
}

int32_t Font::getWidth(const char* text) const { return getWidth(text, strlen(text)); }

int32_t Font::getWrap(const char* text, float wrap, int* lines) const {
    const size_t length = strlen(text);
    if (length == 0)
        return 0;
    // The current line is text[begin, i) and `space` its last space, kept
    // as bytes are added so that a long word costs no search. A break
    // measures the finished line and the part after its space once each.
    const size_t none = size_t(-1);
    size_t begin = 0, space = none;
    int32_t w = 0, widest = 0;
    int count = 1;
    for (size_t i = 0; i < length; ++i) {
        if (float(w) > wrap && space != none) {
            int32_t before = getWidth(text + begin, space - begin);
            widest = before > widest ? before : widest;
            begin = space + 1;
            space = none;
            w = getWidth(text + begin, i - begin);
            ++count;
        }
        if (text[i] == ' ')
            space = i;
        w = advanced(w, uint8_t(text[i]));
    }
    widest = w > widest ? w : widest;
    if (lines)
        *lines = count;
    return widest;
}

uint32_t Font::generationFor(const SDL_Surface* screen) const {
    const SDL_PixelFormat* f = screen->format;
    if (generation_ == 0 || format_[0] != f->BitsPerPixel || format_[1] != f->Rmask || format_[2] != f->Gmask ||
        format_[3] != f->Bmask || format_[4] != f->Amask) {
        const uint32_t format[5] = {f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask};
        memcpy(format_, format, sizeof(format));
        if (++generation_ == 0)
            ++generation_;
    }
    return generation_;
}

SDL_Surface* Font::findCopy(uint8_t c, SDL_Surface* screen, uint32_t generation) const {
    Place& p = places_[c];
    p.shown = glyphs_[c]->displayCopy(screen);
    // A copy that could not be made is asked for again next time; a glyph
    // without ink has none to make.
    p.shownFor = p.shown || !glyphs_[c]->inked() ? generation : 0;
    return p.shown;
}

inline void Font::blit(SDL_Surface* screen, uint8_t c, int16_t x, int16_t y, uint32_t generation) const {
    const Place& p = places_[c];
    SDL_Surface* shown = p.shownFor == generation ? p.shown : findCopy(c, screen, generation);
    if (!shown)
        return;
    SDL_Rect to = {x, y, 0, 0};
    SDL_UpperBlit(shown, nullptr, screen, &to);
}

void Font::print(const char* text, size_t length, float x, float y) const {
    if (length == 0 || !std::isfinite(x) || !std::isfinite(y))
        return;
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    const uint32_t generation = generationFor(screen);
    int32_t pen = -places_[uint8_t(text[0])].bearingX;
    // A glyph's square has its corner truncated first, then moved to the
    // inked rectangle, so that the ink lands where a blit of the whole
    // square puts it. A line at whole pixels, the common case, places its
    // glyphs with integers alone, which give the same corners.
    const float near = 4194304.0f; // 2^22
    if (length <= exactLength_ && std::fabs(x) < near && std::fabs(y) < near && x == std::trunc(x) &&
        y == std::trunc(y)) {
        const int32_t top = int32_t(y);
        pen += int32_t(x);
        for (size_t i = 0; i < length; ++i) {
            const uint8_t c = uint8_t(text[i]);
            const Place& p = places_[c];
            blit(screen, c, int16_t(pen + p.inkLeft), int16_t(top + p.inkTop), generation);
            pen += p.advance;
        }
        return;
    }
    for (size_t i = 0; i < length; ++i) {
        const uint8_t c = uint8_t(text[i]);
        const Place& p = places_[c];
        const int16_t cornerX = to_int16(double(float(pen + p.bearingX) + x));
        const int16_t cornerY = to_int16(double(float(p.drop) + y));
        blit(screen, c, int16_t(cornerX + (p.inkLeft - p.bearingX)), int16_t(cornerY + (p.inkTop - p.drop)),
             generation);
        pen = advanced(pen, c);
    }
}

} // namespace sdl
} // namespace graphics
} // namespace jarn
