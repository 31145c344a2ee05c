#include "Font.h"

#include <cstring>

namespace jarn {
namespace graphics {
namespace sdl {

Font::Font(font::FontData* data) : height_(data->getHeight()) {
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        font::GlyphData* g = data->getGlyphData(uint16_t(code));
        glyphs_[code] = new Glyph(g);
        glyphs_[code]->load();
        advance_[code] = g->getAdvance();
        bearingX_[code] = g->getBearingX();
        bearingY_[code] = g->getBearingY();
    }
}

Font::~Font() {
    for (Glyph* g : glyphs_)
        g->release();
}

float Font::getHeight() const { return float(height_) / lineHeight_; }

int32_t Font::getWidth(const char* text, size_t length) const {
    int32_t w = 0;
    for (size_t i = 0; i < length; ++i)
        w = int32_t(float(w) + float(advance_[uint8_t(text[i])]) * spacing_);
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
        w = int32_t(float(w) + float(advance_[uint8_t(text[i])]) * spacing_);
    }
    widest = w > widest ? w : widest;
    if (lines)
        *lines = count;
    return widest;
}

void Font::print(const char* text, size_t length, float x, float y) const {
    if (length == 0)
        return;
    ScreenHold held;
    if (!held.get())
        return;
    std::lock_guard<std::mutex> guard(lock_);
    int32_t pen = -bearingX_[uint8_t(text[0])];
    for (size_t i = 0; i < length; ++i) {
        const uint8_t c = uint8_t(text[i]);
        glyphs_[c]->blit(held.get(), float(pen + bearingX_[c]) + x, float(height_ - bearingY_[c]) + y);
        pen = int32_t(float(pen) + float(advance_[c]) * spacing_);
    }
}

} // namespace sdl
} // namespace graphics
} // namespace jarn
