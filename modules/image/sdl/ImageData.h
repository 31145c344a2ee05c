#pragma once

#include <cstdint>

#include "runtime/Data.h"
#include "modules/image/ImageData.h"

struct SDL_Surface;

namespace jarn {
namespace image {
namespace sdl {

// Pixel data held in a locked 32-bit software surface whose pixel value is
// the pixel word itself and whose rows are exactly 4 * width bytes apart.
class ImageData : public image::ImageData {
public:
    // Decodes the bytes of `data` (any picture format SDL_image reads).
    explicit ImageData(Data* data);
    // A blank image, every pixel 0, 0, 0, 0.
    ImageData(int32_t width, int32_t height);
    ~ImageData() override;

    void* getPointer() const override;
    uint32_t getSize() const override;
    int32_t getWidth() const override { return width_; }
    int32_t getHeight() const override { return height_; }
    void setPixel(int32_t x, int32_t y, Pixel p) override;
    Pixel getPixel(int32_t x, int32_t y) const override;
    EncodedImageData* encode(int format) const override;

private:
    void load(Data* data);
    void create(int32_t width, int32_t height);
    void adopt(SDL_Surface* surface);

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t bytesPerPixel_ = 4;
    SDL_Surface* surface_ = nullptr;
};

} // namespace sdl
} // namespace image
} // namespace jarn
