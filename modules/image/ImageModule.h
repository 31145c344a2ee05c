#pragma once

#include <cstdint>

#include "runtime/Data.h"
#include "runtime/Module.h"
#include "modules/image/ImageData.h"

namespace jarn {
namespace image {

// The image module: makes ImageData from encoded bytes or blank. Every
// operation returns a new object the caller owns, or throws Exception.
class ImageModule : public Module {
public:
    static constexpr TypeId typeId = IMAGE_MODULE_ID;

    virtual ImageData* newImageData(Data* data) = 0;
    virtual ImageData* newImageData(int32_t width, int32_t height) = 0;
    // A width x height image whose pixels are copied from `pixels`
    // (width * height words in the pixel layout).
    virtual ImageData* newImageData(int32_t width, int32_t height, const void* pixels) = 0;
};

} // namespace image
} // namespace jarn
