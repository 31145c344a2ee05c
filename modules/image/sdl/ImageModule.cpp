/*
 * Each overload returns a new ImageData, whose constructor throws on bad data or size before any
 * pixel is copied.
 */
#include "ImageModule.h"

#include <cstring>

#include "modules/image/sdl/ImageData.h"

namespace jarn {
namespace image {
namespace sdl {

image::ImageData* ImageModule::newImageData(Data* data) { return new ImageData(data); }

image::ImageData* ImageModule::newImageData(int32_t width, int32_t height) { return new ImageData(width, height); }

image::ImageData* ImageModule::newImageData(int32_t width, int32_t height, const void* pixels) {
    ImageData* made = new ImageData(width, height);
    // The source must hold getSize() bytes, 400 for 10x10; with null, every pixel stays 0.
    if (pixels)
        memcpy(made->getPointer(), pixels, made->getSize());
    return made;
}

} // namespace sdl
} // namespace image
} // namespace jarn
