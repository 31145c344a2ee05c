#pragma once

#include <cstdint>

#include "modules/font/GlyphData.h"
#include "modules/font/Rasterizer.h"
#include "runtime/Data.h"

namespace jarn {
namespace font {

// The 256 glyphs of the codes 0 to 255, all rendered once from one
// rasterizer, which the FontData keeps alive.
class FontData : public Data {
public:
    static constexpr TypeId typeId = FONT_DATA_ID;

    static const int GLYPH_COUNT = 256;

    // Renders every glyph; an exception from the rasterizer passes through
    // and nothing is kept.
    explicit FontData(Rasterizer* rasterizer);
    ~FontData() override;

    // The glyph pointer array.
    void* getPointer() const override;
    // The number of glyphs, 256.
    uint32_t getSize() const override;
    // The glyphs and their pixels.
    size_t nativeSize() const override;

    // The glyph of a code 0 to 255, without adding a reference; null for
    // larger codes.
    GlyphData* getGlyphData(uint16_t code) const;
    int32_t getHeight() const;

private:
    GlyphData** glyphs_;
    Rasterizer* rasterizer_;
};

} // namespace font
} // namespace jarn
