/*
 * Construction scans row 0 of the picture once, recording a start column, width and following gap
 * for each code, and then clears the separator pixels. The scan has to come first, since it finds
 * glyphs by that colour. getGlyphData() later copies the recorded columns over the picture's full
 * height.
 */
#include "ImageRasterizer.h"

#include <cstddef>

namespace jarn {
namespace font {

ImageRasterizer::ImageRasterizer(image::ImageData* image, const uint16_t* codes, int32_t count)
    : image_(image), count_(count) {
    image_->retain();
    load(codes);
}

ImageRasterizer::~ImageRasterizer() { image_->release(); }

void ImageRasterizer::load(const uint16_t* codes) {
    const int32_t W = image_->getWidth(), H = image_->getHeight();
    height_ = H;
    if (W <= 0 || H <= 0)
        return;
    uint32_t* pixels = static_cast<uint32_t*>(image_->getPointer());
    const uint32_t separator = pixels[0];

    const int32_t listed = count_ < CODE_LIMIT ? count_ : CODE_LIMIT;
    int32_t pos = 0;
    // With S as separator, the row S A A S S B S and codes a, b give a start 1 and width 2, then a
    // gap of 2 once the next run is found at column 5. A repeated code keeps its last run.
    for (int32_t j = 0; j < listed;) {
        int32_t s = pos;
        while (s < W && pixels[s] == separator)
            ++s;
        if (j > 0 && codes[j - 1] < CODE_LIMIT)
            spacing_[codes[j - 1]] = s - pos;
        if (s == W)
            break;
        int32_t e = s + 1;
        while (e < W && pixels[e] != separator)
            ++e;
        if (codes[j] < CODE_LIMIT) {
            start_[codes[j]] = s;
            width_[codes[j]] = e - s;
        }
        ++j;
        pos = e;
    }

    const size_t total = size_t(W) * size_t(H);
    for (size_t i = 0; i < total; ++i)
        if (pixels[i] == separator)
            pixels[i] = 0;
}

int32_t ImageRasterizer::getLineHeight() const { return getHeight(); }

int32_t ImageRasterizer::getNumGlyphs() const { return count_; }

GlyphData* ImageRasterizer::getGlyphData(uint16_t code) const {
    const bool known = code < CODE_LIMIT;
    const int32_t w = known ? width_[code] : 0;
    const int32_t sp = known ? spacing_[code] : 0;
    const int32_t H = image_->getHeight();
    GlyphData* glyph = new GlyphData(code, GlyphMetrics{H, w, w + sp, 0, 0, 0}, GlyphData::FORMAT_RGBA);
    // An empty picture also ends here, as load() then records no widths.
    if (w == 0)
        return glyph;

    const int32_t W = image_->getWidth();
    const uint32_t* pixels = static_cast<const uint32_t*>(image_->getPointer());
    uint8_t* out = static_cast<uint8_t*>(glyph->getPointer());
    const int32_t x0 = start_[code];
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // The high byte goes out first, so 0x11223344 becomes the bytes 11, 22, 33, 44 on any
            // host byte order.
            uint32_t word = pixels[size_t(y) * size_t(W) + size_t(x0 + x)];
            *out++ = uint8_t(word >> 24);
            *out++ = uint8_t(word >> 16);
            *out++ = uint8_t(word >> 8);
            *out++ = uint8_t(word);
        }
    }
    glyph->pad();
    return glyph;
}

} // namespace font
} // namespace jarn
