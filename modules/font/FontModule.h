#pragma once

#include <cstdint>

#include "modules/font/FontData.h"
#include "modules/font/GlyphData.h"
#include "modules/font/Rasterizer.h"
#include "runtime/Data.h"
#include "runtime/Module.h"

namespace jarn {
namespace image {
class ImageData;
}
namespace font {

// The font module: turns font files and image strips into rasterizers,
// single glyphs and 256-glyph font data. Every operation returns a new
// object whose one reference the caller owns, and may throw Exception.
class FontModule : public Module {
public:
    ~FontModule() override = 0;

    // A TrueType rasterizer over the font file in `data`, at `size` pixels.
    virtual Rasterizer* newRasterizer(Data* data, int32_t size) = 0;
    // An image font whose glyph codes are the bytes of `glyphs`, in order.
    virtual Rasterizer* newRasterizer(image::ImageData* image, const char* glyphs) = 0;
    virtual Rasterizer* newRasterizer(image::ImageData* image, const uint16_t* codes, int32_t count) = 0;
    virtual GlyphData* newGlyphData(Rasterizer* rasterizer, uint16_t code) = 0;
    virtual FontData* newFontData(Rasterizer* rasterizer) = 0;
};

inline FontModule::~FontModule() {}

} // namespace font
} // namespace jarn
