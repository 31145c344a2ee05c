/*
 * Holds one glyph's pixels and derives their dimensions from metrics that stay unchanged: the size
 * getters report the metrics size until pad() swaps in a larger buffer, and the power-of-two size
 * afterwards.
 */
#include "GlyphData.h"

#include <cstring>

namespace jarn {
namespace font {

GlyphData::GlyphData(uint16_t code, GlyphMetrics metrics, Format format)
    : code_(code), metrics_(metrics), format_(format) {
    if (metrics_.width > 0 && metrics_.height > 0)
        pixels_ = new uint8_t[size_t(metrics_.width) * size_t(metrics_.height) * size_t(bytesPerPixel())];
}

GlyphData::~GlyphData() { delete[] pixels_; }

void* GlyphData::getPointer() const { return pixels_; }

uint32_t GlyphData::getSize() const {
    if (!pixels_)
        return 0;
    return uint32_t(getWidth()) * uint32_t(getHeight()) * uint32_t(bytesPerPixel());
}

int32_t GlyphData::getHeight() const { return padded_ ? getPaddedHeight() : metrics_.height; }

int32_t GlyphData::getWidth() const { return padded_ ? getPaddedWidth() : metrics_.width; }

int32_t GlyphData::getPaddedHeight() const { return powerOfTwo(metrics_.height); }

int32_t GlyphData::getPaddedWidth() const { return powerOfTwo(metrics_.width); }

// Doubling starts at 2, so 0 and 1 give 2, 5 gives 8 and 8 stays 8.
int32_t GlyphData::powerOfTwo(int32_t v) {
    int32_t p = 2;
    while (p < v)
        p <<= 1;
    return p;
}

void GlyphData::pad() {
    if (!pixels_ || padded_)
        return;
    // Read before padded_ is set, because these getters then switch to the padded size.
    const size_t w = size_t(getWidth()), h = size_t(getHeight());
    const size_t W = size_t(powerOfTwo(int32_t(w))), H = size_t(powerOfTwo(int32_t(h)));
    const size_t b = size_t(bytesPerPixel());
    // A 5 by 3 RGBA glyph becomes 8 by 4: its 20-byte rows land at offsets 0, 32 and 64, and the
    // zeroed buffer supplies the rest.
    uint8_t* padded = new uint8_t[W * H * b]();
    for (size_t row = 0; row < h; ++row)
        memcpy(padded + row * W * b, pixels_ + row * w * b, w * b);
    delete[] pixels_;
    pixels_ = padded;
    padded_ = true;
}

} // namespace font
} // namespace jarn
