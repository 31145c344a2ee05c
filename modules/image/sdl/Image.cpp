/*
 * Makes pictures by decoding a Data, blank at a given size, or from a caller's pixel words.
 */
#include "Image.h"

#include <cstring>

#include "modules/image/sdl/ImageData.h"

namespace jarn {
namespace image {

Image::~Image() {}

namespace sdl {

image::ImageData* Image::newImageData(Data* data) { return new ImageData(data); }

image::ImageData* Image::newImageData(int32_t width, int32_t height) { return new ImageData(width, height); }

image::ImageData* Image::newImageData(int32_t width, int32_t height, const void* pixels) {
    ImageData* made = new ImageData(width, height);
    // Copies width * height * 4 bytes, 24 for a 2x3 image; null leaves it blank.
    if (pixels)
        memcpy(made->getPointer(), pixels, made->getSize());
    return made;
}

} // namespace sdl
} // namespace image
} // namespace jarn
