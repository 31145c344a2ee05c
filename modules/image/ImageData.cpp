#include "ImageData.h"

#include <algorithm>

namespace jarn {
namespace image {

ImageData::~ImageData() {}

void ImageData::paste(const ImageData* source, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t sw,
                      int32_t sh) {
    // Clip the rectangle against both images first, in 64 bits, so that a
    // huge width or an offset near the integer limits costs nothing.
    int64_t x0 = 0, y0 = 0, x1 = sw, y1 = sh; // columns and rows of the rectangle to visit
    x0 = std::max<int64_t>(x0, std::max<int64_t>(-int64_t(dx), -int64_t(sx)));
    y0 = std::max<int64_t>(y0, std::max<int64_t>(-int64_t(dy), -int64_t(sy)));
    x1 = std::min<int64_t>(x1, std::min<int64_t>(int64_t(getWidth()) - dx, int64_t(source->getWidth()) - sx));
    y1 = std::min<int64_t>(y1, std::min<int64_t>(int64_t(getHeight()) - dy, int64_t(source->getHeight()) - sy));
    if (x0 >= x1 || y0 >= y1)
        return;
    uint32_t* to = words();
    const uint32_t* from = source->words();
    int64_t toWidth = getWidth(), fromWidth = source->getWidth();
    // Row by row, left to right, exactly as a pixel-by-pixel walk would go,
    // so that overlapping rectangles of one image read what was just written.
    for (int64_t i = y0; i < y1; ++i) {
        uint32_t* t = to + (dy + i) * toWidth + dx;
        const uint32_t* f = from + (sy + i) * fromWidth + sx;
        for (int64_t k = x0; k < x1; ++k)
            t[k] = f[k];
    }
}

} // namespace image
} // namespace jarn
