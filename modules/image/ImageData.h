#pragma once

#include <cstdint>

#include "runtime/Data.h"

namespace jarn {
namespace image {

class EncodedImageData;

// One pixel as scripts see it.
struct Pixel {
    uint8_t r, g, b, a;
};

// A decoded picture: width x height pixels, each one native 32-bit word
// r << 24 | g << 16 | b << 8 | a, rows top to bottom with no gap between
// them. The memory behind getPointer stays valid for the object's life, so
// other modules may read (and, for image fonts, write) it in one pass.
class ImageData : public Data {
public:
    static constexpr TypeId typeId = IMAGE_DATA_ID;

    ~ImageData() override = 0;

    // The pixels.
    size_t nativeSize() const override { return getSize(); }

    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;

    // Both require inside(x, y); they do not check it.
    virtual void setPixel(int32_t x, int32_t y, Pixel p) = 0;
    virtual Pixel getPixel(int32_t x, int32_t y) const = 0;

    // A new EncodedImageData of the given format (see EncodedImageData).
    virtual EncodedImageData* encode(int format) const = 0;

    bool inside(int32_t x, int32_t y) const { return x >= 0 && x < getWidth() && y >= 0 && y < getHeight(); }

    // Copies the rectangle (sx, sy, sw, sh) of `source` to (dx, dy) here,
    // word by word with no blending; pixels that fall outside either image
    // are skipped. Source and destination may be the same image.
    void paste(const ImageData* source, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t sw, int32_t sh);

protected:
    uint32_t* words() const { return static_cast<uint32_t*>(getPointer()); }
};

} // namespace image
} // namespace jarn
