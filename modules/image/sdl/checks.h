#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace jarn {
namespace image {
namespace sdl {

// The picture formats handed to SDL_image. It knows more (XCF, TIFF, ICO,
// CUR, XV, WebP, TGA), but some of those readers loop for ever or read past
// the data on damaged files, so those formats are refused.
enum class PictureFormat { Unknown, BMP, GIF, JPEG, LBM, PCX, PNG, PNM, XPM };

// The format the leading bytes announce, Unknown when they announce none of
// the above (data shorter than a format's signature never matches it).
PictureFormat recognise_picture(const uint8_t* bytes, size_t size);

// Structural checks for the picture formats whose SDL_image readers hang or
// run past their buffers on damaged input (they read on past the end of
// the data, or follow broken code tables). Each returns null when the bytes
// may be handed to SDL_image, otherwise the reason they may not.

// PNG: every chunk complete with a correct checksum, up to the end chunk.
const char* check_png(const uint8_t* bytes, size_t size);

// BMP: a plausible size, and for uncompressed pictures every row present.
const char* check_bmp(const uint8_t* bytes, size_t size);

// PCX: a header whose size is positive.
const char* check_pcx(const uint8_t* bytes, size_t size);

// GIF: every block complete, and the compressed codes of every image valid.
const char* check_gif(const uint8_t* bytes, size_t size);

// XPM: the text cut into its quoted strings, with as many strings as the
// header asks for, each long enough. SDL_image then reads the strings, not
// the text.
const char* split_xpm(const char* text, size_t size, std::vector<std::string>& strings);

} // namespace sdl
} // namespace image
} // namespace jarn
