#pragma once

#include "modules/image/ImageModule.h"

namespace jarn {
namespace image {
namespace sdl {

// The image module over SDL_image. It holds no state, so one instance
// serves every Lua state.
class ImageModule : public image::ImageModule {
public:
    const char* moduleName() const override { return "jarn.image.sdl"; }
    image::ImageData* newImageData(Data* data) override;
    image::ImageData* newImageData(int32_t width, int32_t height) override;
    image::ImageData* newImageData(int32_t width, int32_t height, const void* pixels) override;
};

} // namespace sdl
} // namespace image
} // namespace jarn
