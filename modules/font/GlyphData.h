#pragma once

#include <cstdint>

#include "runtime/Data.h"

namespace jarn {
namespace font {

// Where a glyph sits on a line of text, in pixels.
struct GlyphMetrics {
    int32_t height;   // bitmap height
    int32_t width;    // bitmap width
    int32_t advance;  // pen step to the next glyph
    int32_t bearingX; // pen position to the bitmap's left edge
    int32_t bearingY; // baseline up to the bitmap's top edge
    int32_t unused;
};

// One rendered character: a bitmap and the metrics that place it. The
// bitmap is rows top to bottom, each left to right, without gaps; pixel
// (x, y) starts at byte (x + y * getWidth()) * bytes per pixel. Rasterizers
// fill the pixels and pad the glyph once; nothing changes it afterwards.
class GlyphData : public Data {
public:
    static constexpr TypeId typeId = GLYPH_DATA_ID;

    enum Format : int32_t {
        FORMAT_LUMINANCE_ALPHA = 0, // 2 bytes: luminance, alpha
        FORMAT_RGBA = 1,            // 4 bytes: red, green, blue, alpha
    };

    // Allocates width * height pixels when both are non-zero; the caller
    // then writes all of them. Without a size there are no pixels.
    GlyphData(uint16_t code, GlyphMetrics metrics, Format format);
    ~GlyphData() override;

    // The pixels, or null when there are none.
    void* getPointer() const override;
    // getWidth() * getHeight() * bytes per pixel.
    uint32_t getSize() const override;
    size_t nativeSize() const override { return getSize(); }

    // The metrics size; once padded, its power of two.
    virtual int32_t getHeight() const;
    virtual int32_t getWidth() const;

    int32_t getAdvance() const { return metrics_.advance; }
    int32_t getBearingX() const { return metrics_.bearingX; }
    int32_t getBearingY() const { return metrics_.bearingY; }
    Format getFormat() const { return format_; }
    uint16_t getCode() const { return code_; }

    int32_t getPaddedHeight() const;
    int32_t getPaddedWidth() const;
    bool isPadded() const { return padded_; }
    int32_t getMinX() const { return metrics_.bearingX; }
    int32_t getMaxX() const { return metrics_.bearingX + getWidth(); }
    int32_t getMinY() const { return getHeight() - metrics_.bearingY; }
    int32_t getMaxY() const { return metrics_.bearingY; }

    int32_t bytesPerPixel() const { return format_ == FORMAT_LUMINANCE_ALPHA ? 2 : 4; }

    // Grows the bitmap to power-of-two sides (at least 2), keeping the
    // pixels in the top-left corner and zeroing the rest. A glyph without
    // pixels stays as it is.
    void pad();

    // The smallest power of two at least v and at least 2.
    static int32_t powerOfTwo(int32_t v);

private:
    uint16_t code_;
    GlyphMetrics metrics_;
    uint8_t* pixels_ = nullptr;
    Format format_;
    bool padded_ = false;
};

} // namespace font
} // namespace jarn
