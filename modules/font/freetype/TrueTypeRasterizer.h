#pragma once

#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "modules/font/Rasterizer.h"
#include "runtime/Data.h"

namespace jarn {
namespace font {
namespace freetype {

class FontModule;

// Renders glyphs with FreeType from a font file held in memory, at one
// pixel size. It keeps the file's bytes (the face reads them while it
// exists) and the font module (whose FreeType library the face belongs to)
// alive for its whole life.
class TrueTypeRasterizer : public Rasterizer {
public:
    // Sizes from 1 to this many pixels are accepted; larger glyphs would
    // not fit on any screen the engine runs on.
    static const int32_t MAX_SIZE = 1024;

    // Throws Exception when the size is out of range or FreeType cannot
    // open the font or set the size; nothing is kept then.
    TrueTypeRasterizer(FontModule* module, Data* data, int32_t size);
    ~TrueTypeRasterizer() override;

    // 1.25 times the height, truncated.
    int32_t getLineHeight() const override;
    // A white glyph with the coverage as alpha. Throws Exception when
    // FreeType fails, or when the glyph's box is more than four times the
    // size (and 64 pixels) across, which only a damaged font asks for; the
    // rasterizer stays usable.
    GlyphData* getGlyphData(uint16_t code) const override;
    int32_t getNumGlyphs() const override;

private:
    FontModule* module_;
    Data* data_;
    FT_Face face_ = nullptr;
    int32_t size_;
};

} // namespace freetype
} // namespace font
} // namespace jarn
