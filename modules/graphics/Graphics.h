#pragma once

#include <cstdint>

#include "Module.h"
#include "NameMap.h"

namespace jarn {
namespace graphics {

// A colour as four bytes; scripts give each channel modulo 256.
struct Color {
    uint8_t r, g, b, a;
};

// The graphics module and the enumerations its parts share.
class Graphics : public Module {
public:
    ~Graphics() override = 0;

    enum DrawMode { DRAW_NONE = 0, DRAW_LINE, DRAW_FILL, DRAW_MAX_ENUM };
    enum AlignMode { ALIGN_NONE = 0, ALIGN_LEFT, ALIGN_CENTER, ALIGN_RIGHT, ALIGN_MAX_ENUM };
    enum BlendMode { BLEND_NONE = 0, BLEND_ALPHA, BLEND_ADDITIVE, BLEND_SUBTRACTIVE, BLEND_MULTIPLICATIVE, BLEND_MAX_ENUM };
    enum ColorMode { COLOR_NONE = 0, COLOR_MODULATE, COLOR_REPLACE, COLOR_MAX_ENUM };
    enum LineStyle { LINE_NONE = 0, LINE_ROUGH, LINE_SMOOTH, LINE_MAX_ENUM };

    static const NameMap<DrawMode, DRAW_MAX_ENUM> drawModes;
    static const NameMap<AlignMode, ALIGN_MAX_ENUM> alignModes;
    // Names scripts may know; nothing looks them up.
    static const NameMap<BlendMode, BLEND_MAX_ENUM> blendModes;
    static const NameMap<ColorMode, COLOR_MAX_ENUM> colorModes;
    static const NameMap<LineStyle, LINE_MAX_ENUM> lineStyles;
};

} // namespace graphics
} // namespace jarn
