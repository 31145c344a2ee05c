#pragma once

#include <cstdint>

#include "runtime/Data.h"
#include "runtime/NameMap.h"

namespace jarn {
namespace image {

// Encoded picture bytes tagged with their format. With a deleter, the
// destructor hands the bytes to it; without one they are not freed.
class EncodedImageData : public Data {
public:
    static constexpr TypeId typeId = ENCODED_IMAGE_DATA_ID;

    enum Format { FORMAT_NONE = 0, FORMAT_TGA, FORMAT_BMP, FORMAT_MAX_ENUM };
    typedef NameMap<Format, FORMAT_MAX_ENUM> FormatMap;
    static const FormatMap formats;

    EncodedImageData(void* data, Format format, int32_t size, void (*deleter)(void*) = nullptr);
    ~EncodedImageData() override;

    void* getPointer() const override { return data_; }
    uint32_t getSize() const override { return static_cast<uint32_t>(size_); }
    Format getFormat() const { return format_; }

private:
    void* data_;
    int32_t size_;
    Format format_;
    void (*deleter_)(void*);
};

} // namespace image
} // namespace jarn
