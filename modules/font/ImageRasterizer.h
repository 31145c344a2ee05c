#pragma once

#include <cstdint>

#include "modules/font/Rasterizer.h"
#include "modules/image/ImageData.h"

namespace jarn {
namespace font {

// Glyphs cut out of a picture: row 0 holds the glyphs side by side,
// separated by runs of the colour of the top-left pixel, and every glyph is
// as high as the picture. Making the rasterizer clears every pixel of the
// separator colour to fully transparent in the picture itself.
class ImageRasterizer : public Rasterizer {
public:
    static const int CODE_LIMIT = 256;

    // `codes` names the glyphs of the strip in order; at most 256 are taken
    // and codes of 256 and more take their run but keep no glyph. The list
    // is read only here.
    ImageRasterizer(image::ImageData* image, const uint16_t* codes, int32_t count);
    ~ImageRasterizer() override;

    // The picture's height.
    int32_t getLineHeight() const override;
    // Cuts the glyph out of the picture as it is now; a code without a run
    // gives a glyph of width 0.
    GlyphData* getGlyphData(uint16_t code) const override;
    // The length of the code list given.
    int32_t getNumGlyphs() const override;

private:
    void load(const uint16_t* codes);

    image::ImageData* image_;
    int32_t count_;
    int32_t start_[CODE_LIMIT] = {};
    int32_t width_[CODE_LIMIT] = {};
    int32_t spacing_[CODE_LIMIT] = {};
};

} // namespace font
} // namespace jarn
