#pragma once

#include "NameMap.h"
#include "modules/graphics/Drawable.h"
#include "modules/graphics/Volatile.h"

namespace jarn {
namespace graphics {

// A picture that can be drawn: a copy of an ImageData's pixels taken when
// the image is made.
class Image : public Drawable, public Volatile {
public:
    static constexpr TypeId typeId = IMAGE_ID;

    ~Image() override = 0;

    enum WrapMode { WRAP_NONE = 0, WRAP_CLAMP, WRAP_REPEAT, WRAP_MAX_ENUM };
    enum FilterMode { FILTER_NONE = 0, FILTER_LINEAR, FILTER_NEAREST, FILTER_MAX_ENUM };
    // Names scripts may know; nothing looks them up.
    static const NameMap<WrapMode, WRAP_MAX_ENUM> wrapModes;
    static const NameMap<FilterMode, FILTER_MAX_ENUM> filterModes;
};

inline Image::~Image() {}

} // namespace graphics
} // namespace jarn
