#pragma once

#include <cstdint>
#include <mutex>

#include "Object.h"
#include "modules/font/FontData.h"
#include "modules/graphics/sdl/Glyph.h"

struct SDL_Surface;

namespace jarn {
namespace graphics {
namespace sdl {

// A drawable font: one Glyph per byte value 0 to 255 with its advance and
// bearings. Text is bytes, each byte a glyph code; it is drawn with the
// glyphs' own pixels, never tinted by the drawing colour.
class Font : public Object {
public:
    static constexpr TypeId typeId = FONT_ID;

    // Makes and loads all 256 glyphs. The font does not keep the FontData;
    // its glyphs keep their GlyphData.
    explicit Font(font::FontData* data);
    ~Font() override;

    // Each glyph's 32-bit surface and, once printed, its display copy.
    size_t nativeSize() const override { return nativeSize_; }

    // The font's height divided by the line-height factor.
    float getHeight() const;
    float getLineHeight() const { return lineHeight_; }
    void setLineHeight(float factor) { lineHeight_ = factor; }

    int32_t getAdvance(int code) const { return places_[code & 0xff].advance; }

    // The pen advance over `length` bytes of `text`.
    int32_t getWidth(const char* text, size_t length) const;
    int32_t getWidth(const char* text) const;
    // The widest line of `text` broken at spaces to fit `wrap`; the number
    // of lines goes to *lines when given (and is left alone for an empty
    // text).
    int32_t getWrap(const char* text, float wrap, int* lines) const;

    // The y of line n of text printed at y: lines are one font height apart.
    float lineY(float y, float n) const { return y + n * float(height_); }

    // Draws `length` bytes as one line with the first glyph's left edge at
    // x and the baseline one font height below y.
    // Any thread may print with the font.
    void print(const char* text, size_t length, float x, float y) const;

private:
    // What a line needs of one glyph, side by side so that a line reads
    // one small record a glyph.
    struct Place {
        SDL_Surface* shown = nullptr; // the glyph's display copy, found for generation shownFor
        uint32_t shownFor = 0;
        int32_t advance = 0;
        int32_t bearingX = 0;
        int32_t drop = 0;    // the font height less the bearing above the baseline
        int32_t inkLeft = 0; // the inked rectangle's corner from the pen and the line's top
        int32_t inkTop = 0;
    };

    // The pen after one more glyph: pens are kept as floats would keep
    // them, which is plain integer addition up to exactLength_ glyphs.
    int32_t advanced(int32_t pen, uint8_t c) const { return int32_t(float(pen) + float(places_[c].advance)); }
    // The screen format a line is printed onto; a change of it counts one
    // more generation, and each glyph's display copy is found again.
    uint32_t generationFor(const SDL_Surface* screen) const;
    // Glyph c's display copy found again for this generation of formats.
    SDL_Surface* findCopy(uint8_t c, SDL_Surface* screen, uint32_t generation) const;
    // Blits glyph c's inked rectangle with its corner at (x, y).
    void blit(SDL_Surface* screen, uint8_t c, int16_t x, int16_t y, uint32_t generation) const;

    mutable std::mutex lock_; // one thread draws the glyphs at a time
    mutable uint32_t format_[5] = {}; // bits per pixel and the four masks
    mutable uint32_t generation_ = 0;  // 0 before the first line
    int32_t height_;
    float lineHeight_ = 1.25f;
    // Lines no longer than this, at places within 2^22 pixels, keep every
    // pen and corner below 2^23: integers added as floats stay exact.
    size_t exactLength_ = 0;
    size_t nativeSize_ = 0;
    Glyph* glyphs_[font::FontData::GLYPH_COUNT];
    // Display copies change under lock_. The glyphs stay loaded for the
    // font's life (nothing unloads them but the font's end), so a copy
    // found stays valid until the format changes.
    mutable Place places_[font::FontData::GLYPH_COUNT];
};

} // namespace sdl
} // namespace graphics
} // namespace jarn
