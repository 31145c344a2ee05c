/*
 * Ties the FreeType library's lifetime to the module and hands each request to the rasterizer and
 * font data classes, which do the actual work.
 */
#include "FontModule.h"

#include <cstring>
#include <vector>

#include "TrueTypeRasterizer.h"
#include "modules/font/ImageRasterizer.h"
#include "runtime/Exception.h"

namespace jarn {
namespace font {
namespace freetype {

FontModule::FontModule() {
    if (FT_Init_FreeType(&library_) != 0)
        throw Exception("TrueTypeFont Loading error: FT_Init_FreeType failed\n");
}

// Each TrueType rasterizer frees its face before it releases the module, so those faces are gone
// when the library closes.
FontModule::~FontModule() { FT_Done_FreeType(library_); }

Rasterizer* FontModule::newRasterizer(Data* data, int32_t size) { return new TrueTypeRasterizer(this, data, size); }

Rasterizer* FontModule::newRasterizer(image::ImageData* image, const char* glyphs) {
    const size_t length = strlen(glyphs);
    std::vector<uint16_t> codes(length);
    // Going through unsigned char keeps bytes above 127 in range: 0xE9 becomes 233, where a signed
    // char would widen to 65513, a code for which ImageRasterizer keeps no glyph.
    for (size_t i = 0; i < length; ++i)
        codes[i] = static_cast<unsigned char>(glyphs[i]);
    return newRasterizer(image, codes.data(), int32_t(length));
}

Rasterizer* FontModule::newRasterizer(image::ImageData* image, const uint16_t* codes, int32_t count) {
    return new ImageRasterizer(image, codes, count);
}

GlyphData* FontModule::newGlyphData(Rasterizer* rasterizer, uint16_t code) { return rasterizer->getGlyphData(code); }

FontData* FontModule::newFontData(Rasterizer* rasterizer) { return new FontData(rasterizer); }

} // namespace freetype
} // namespace font
} // namespace jarn
