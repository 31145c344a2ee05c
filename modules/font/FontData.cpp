/*
 * The constructor fills a table of glyph pointers up front, so later lookups are plain array reads
 * and the rasterizer is then asked only for the height. The table owns one reference per entry.
 */
#include "FontData.h"

namespace jarn {
namespace font {

FontData::FontData(Rasterizer* rasterizer) : glyphs_(new GlyphData*[GLYPH_COUNT]()), rasterizer_(rasterizer) {
    rasterizer_->retain();
    try {
        for (int code = 0; code < GLYPH_COUNT; ++code)
            glyphs_[code] = rasterizer_->getGlyphData(uint16_t(code));
    } catch (...) {
        // A constructor that throws gets no destructor call, so the references taken so far are
        // given back here. The table starts zeroed, so entries from the failing code onwards are
        // null and skipped.
        for (int code = 0; code < GLYPH_COUNT; ++code)
            if (glyphs_[code])
                glyphs_[code]->release();
        delete[] glyphs_;
        rasterizer_->release();
        throw;
    }
}

FontData::~FontData() {
    for (int code = 0; code < GLYPH_COUNT; ++code)
        glyphs_[code]->release();
    delete[] glyphs_;
    rasterizer_->release();
}

void* FontData::getPointer() const { return glyphs_; }

uint32_t FontData::getSize() const { return GLYPH_COUNT; }

size_t FontData::nativeSize() const {
    size_t bytes = 0;
    for (int code = 0; code < GLYPH_COUNT; ++code)
        bytes += sizeof(GlyphData) + glyphs_[code]->nativeSize();
    return bytes;
}

GlyphData* FontData::getGlyphData(uint16_t code) const { return code < GLYPH_COUNT ? glyphs_[code] : nullptr; }

int32_t FontData::getHeight() const { return rasterizer_->getHeight(); }

} // namespace font
} // namespace jarn
