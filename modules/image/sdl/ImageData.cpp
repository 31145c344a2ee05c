#include "ImageData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "modules/image/EncodedImageData.h"
#include "modules/image/sdl/checks.h"
#include "modules/image/sdl/words.h"

namespace jarn {
namespace image {
namespace sdl {

namespace {

// Pixel memory is addressed with 32-bit sizes by every user; bigger images
// are refused before SDL computes anything.
const int64_t MAX_BYTES = int64_t(1) << 31;

bool sizeAllowed(int64_t width, int64_t height) { return width * height * 4 <= MAX_BYTES; }

// The SDL_image reader of each picture format but XPM, and the check that
// must pass first for the formats whose readers cannot take damaged input.
struct Reader {
    PictureFormat format;
    const char* (*check)(const uint8_t* bytes, size_t size); // null: none needed
    SDL_Surface* (*read)(SDL_RWops* stream);
};

const Reader readers[] = {
    {PictureFormat::PNG, check_png, IMG_LoadPNG_RW},
    {PictureFormat::GIF, check_gif, IMG_LoadGIF_RW},
    {PictureFormat::BMP, check_bmp, IMG_LoadBMP_RW},
    {PictureFormat::PCX, check_pcx, IMG_LoadPCX_RW},
    {PictureFormat::JPEG, nullptr, IMG_LoadJPG_RW},
    {PictureFormat::LBM, nullptr, IMG_LoadLBM_RW},
    {PictureFormat::PNM, nullptr, IMG_LoadPNM_RW},
};

// XPM is read from its quoted strings, not from the bytes.
SDL_Surface* decode_xpm(const uint8_t* bytes, size_t size) {
    std::vector<std::string> strings;
    const char* damage = split_xpm(reinterpret_cast<const char*>(bytes), size, strings);
    if (damage)
        throw Exception("Could not decode image: %s", damage);
    std::vector<char*> lines;
    for (std::string& s : strings)
        lines.push_back(&s[0]);
    SDL_Surface* decoded = IMG_ReadXPMFromArray(lines.data());
    if (!decoded)
        throw Exception("Could not decode image: %s", IMG_GetError());
    return decoded;
}

// Decodes the bytes with the SDL_image reader of the format they announce.
// Formats whose readers cannot take damaged input are checked first; other
// formats, and data too short for any signature, never reach SDL_image.
SDL_Surface* decode(const uint8_t* bytes, size_t size) {
    PictureFormat format = recognise_picture(bytes, size);
    if (format == PictureFormat::XPM)
        return decode_xpm(bytes, size);
    const Reader* reader = nullptr;
    for (const Reader& r : readers)
        if (r.format == format)
            reader = &r;
    if (!reader)
        throw Exception("Could not decode image: Unsupported image format");
    const char* damage = reader->check ? reader->check(bytes, size) : nullptr;
    if (damage)
        throw Exception("Could not decode image: %s", damage);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!stream)
        throw Exception(Exception::Verbatim{}, SDL_GetError());
    SDL_Surface* decoded = reader->read(stream);
    SDL_RWclose(stream);
    if (!decoded)
        throw Exception("Could not decode image: %s", IMG_GetError());
    return decoded;
}

} // namespace

ImageData::ImageData(Data* data) { load(data); }

ImageData::ImageData(int32_t width, int32_t height) { create(width, height); }

ImageData::~ImageData() {
    if (surface_) {
        SDL_UnlockSurface(surface_);
        SDL_FreeSurface(surface_);
    }
}

void ImageData::load(Data* data) {
    SDL_Surface* decoded = decode(static_cast<const uint8_t*>(data->getPointer()), data->getSize());
    if (!sizeAllowed(decoded->w, decoded->h)) {
        int width = decoded->w, height = decoded->h;
        SDL_FreeSurface(decoded);
        throw Exception("Image of %dx%d pixels is too large", width, height);
    }
    // Sizes a damaged header made up, which SDL would blit from anyway.
    if (decoded->w < 0 || decoded->h < 0 || (decoded->w > 0 && decoded->h > 0 && !decoded->pixels) ||
        decoded->pitch < int64_t(decoded->w) * decoded->format->BytesPerPixel) {
        SDL_FreeSurface(decoded);
        throw Exception("Could not decode image: invalid size");
    }
    // A palette picture whose pixels name colours past its palette would
    // make the conversion read past SDL's colour table.
    SDL_Palette* palette = decoded->format->palette;
    if (palette && decoded->format->BitsPerPixel == 8 && palette->ncolors < 256) {
        bool valid = true;
        SDL_LockSurface(decoded);
        for (int y = 0; y < decoded->h && valid; ++y) {
            const Uint8* row = static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch;
            for (int x = 0; x < decoded->w; ++x)
                valid = valid && row[x] < palette->ncolors;
        }
        SDL_UnlockSurface(decoded);
        if (!valid) {
            SDL_FreeSurface(decoded);
            throw Exception("Could not decode image: colour outside the palette");
        }
    }
    SDL_Surface* converted = to_words(decoded);
    if (!converted)
        throw Exception("Could not convert image: %s", SDL_GetError());
    adopt(converted);
}

void ImageData::create(int32_t width, int32_t height) {
    if (width < 0 || height < 0)
        throw Exception("Invalid image size %dx%d", width, height);
    if (!sizeAllowed(width, height))
        throw Exception("Image of %dx%d pixels is too large", width, height);
    SDL_Surface* surface = new_words(width, height);
    if (!surface)
        throw Exception("Could not create image of %dx%d pixels: %s", width, height, SDL_GetError());
    adopt(surface);
}

void ImageData::adopt(SDL_Surface* surface) {
    // Every user walks the memory as width * height packed words.
    if (surface->pitch != surface->w * 4 || surface->format->BytesPerPixel != 4) {
        SDL_FreeSurface(surface);
        throw Exception("Image surface has an unexpected layout");
    }
    width_ = surface->w;
    height_ = surface->h;
    bytesPerPixel_ = 4;
    SDL_LockSurface(surface);
    surface_ = surface;
}

void* ImageData::getPointer() const { return surface_->pixels; }

uint32_t ImageData::getSize() const {
    return static_cast<uint32_t>(int64_t(width_) * height_ * bytesPerPixel_);
}

void ImageData::setPixel(int32_t x, int32_t y, Pixel p) {
    words()[int64_t(y) * width_ + x] = Uint32(p.r) << 24 | Uint32(p.g) << 16 | Uint32(p.b) << 8 | p.a;
}

Pixel ImageData::getPixel(int32_t x, int32_t y) const {
    Uint32 w = words()[int64_t(y) * width_ + x];
    return Pixel{Uint8(w >> 24), Uint8(w >> 16), Uint8(w >> 8), Uint8(w)};
}

EncodedImageData* ImageData::encode(int format) const {
    return new EncodedImageData(nullptr, static_cast<EncodedImageData::Format>(format), 0);
}

} // namespace sdl
} // namespace image
} // namespace jarn
