#pragma once

#include <cstdint>

#include "modules/font/GlyphData.h"
#include "runtime/Object.h"

namespace jarn {
namespace font {

// A source of glyphs: renders the glyph of a character code on demand and
// reports the font-wide metrics, all in pixels.
class Rasterizer : public Object {
public:
    static constexpr TypeId typeId = RASTERIZER_ID;

    // The font's height; text is placed relative to it.
    virtual int32_t getHeight() const { return height_; }
    // The largest advance of the font's glyphs.
    virtual int32_t getAdvance() const { return advance_; }
    // Baseline up to the top of the tallest glyphs.
    virtual int32_t getAscent() const { return ascent_; }
    // Baseline down to the lowest glyph bottom; negative below the baseline.
    virtual int32_t getDescent() const { return descent_; }

    // Distance between lines.
    virtual int32_t getLineHeight() const = 0;
    // A new glyph; the caller owns its one reference. May throw Exception.
    virtual GlyphData* getGlyphData(uint16_t code) const = 0;
    virtual int32_t getNumGlyphs() const = 0;

protected:
    int32_t advance_ = 0;
    int32_t ascent_ = 0;
    int32_t descent_ = 0;
    int32_t height_ = 0;
};

} // namespace font
} // namespace jarn
