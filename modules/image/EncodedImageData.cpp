/*
 * Keeps encoded bytes with their format and an optional deleter, and builds the map between format
 * names and values.
 */
#include "EncodedImageData.h"

namespace jarn {
namespace image {

namespace {
const EncodedImageData::FormatMap::Entry formatEntries[] = {
    {"tga", EncodedImageData::FORMAT_TGA},
    {"bmp", EncodedImageData::FORMAT_BMP},
};
} // namespace

const EncodedImageData::FormatMap EncodedImageData::formats(formatEntries);

EncodedImageData::EncodedImageData(void* data, Format format, int32_t size, void (*deleter)(void*))
    : data_(data), size_(size), format_(format), deleter_(deleter) {}

EncodedImageData::~EncodedImageData() {
    // Only the deleter is tested, so a null data_ still reaches it.
    if (deleter_)
        deleter_(data_);
}

} // namespace image
} // namespace jarn
