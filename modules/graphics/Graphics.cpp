/*
 * Pairs the strings for draw, align, blend, colour, line, wrap and filter modes with their enum
 * values, then builds the static name maps from those pairs. The pair arrays stay private to this
 * file; the maps are the class members that other code can reach. No array has a pair for a NONE
 * or MAX_ENUM value.
 */
#include "Graphics.h"

#include "Image.h"

namespace jarn {
namespace graphics {

// The destructor is pure virtual, yet derived destructors still call it, so linking needs this
// body.
Graphics::~Graphics() {}

namespace {
const NameMap<Graphics::DrawMode, Graphics::DRAW_MAX_ENUM>::Entry drawModeEntries[] = {
    {"line", Graphics::DRAW_LINE},
    {"fill", Graphics::DRAW_FILL},
};
// Right comes before center here although ALIGN_CENTER is 2 and ALIGN_RIGHT is 3: each pair
// carries its own value, so its position does not give it.
const NameMap<Graphics::AlignMode, Graphics::ALIGN_MAX_ENUM>::Entry alignModeEntries[] = {
    {"left", Graphics::ALIGN_LEFT},
    {"right", Graphics::ALIGN_RIGHT},
    {"center", Graphics::ALIGN_CENTER},
};
const NameMap<Graphics::BlendMode, Graphics::BLEND_MAX_ENUM>::Entry blendModeEntries[] = {
    {"alpha", Graphics::BLEND_ALPHA},
    {"additive", Graphics::BLEND_ADDITIVE},
    {"subtractive", Graphics::BLEND_SUBTRACTIVE},
    {"multiplicative", Graphics::BLEND_MULTIPLICATIVE},
};
const NameMap<Graphics::ColorMode, Graphics::COLOR_MAX_ENUM>::Entry colorModeEntries[] = {
    {"replace", Graphics::COLOR_REPLACE},
    {"modulate", Graphics::COLOR_MODULATE},
};
const NameMap<Graphics::LineStyle, Graphics::LINE_MAX_ENUM>::Entry lineStyleEntries[] = {
    {"smooth", Graphics::LINE_SMOOTH},
    {"rough", Graphics::LINE_ROUGH},
};
const NameMap<Image::WrapMode, Image::WRAP_MAX_ENUM>::Entry wrapModeEntries[] = {
    {"clamp", Image::WRAP_CLAMP},
    {"repeat", Image::WRAP_REPEAT},
};
const NameMap<Image::FilterMode, Image::FILTER_MAX_ENUM>::Entry filterModeEntries[] = {
    {"linear", Image::FILTER_LINEAR},
    {"nearest", Image::FILTER_NEAREST},
};
} // namespace

const NameMap<Graphics::DrawMode, Graphics::DRAW_MAX_ENUM> Graphics::drawModes(drawModeEntries);
const NameMap<Graphics::AlignMode, Graphics::ALIGN_MAX_ENUM> Graphics::alignModes(alignModeEntries);
const NameMap<Graphics::BlendMode, Graphics::BLEND_MAX_ENUM> Graphics::blendModes(blendModeEntries);
const NameMap<Graphics::ColorMode, Graphics::COLOR_MAX_ENUM> Graphics::colorModes(colorModeEntries);
const NameMap<Graphics::LineStyle, Graphics::LINE_MAX_ENUM> Graphics::lineStyles(lineStyleEntries);
// Image's maps are defined here beside their arrays; its header only declares them.
const NameMap<Image::WrapMode, Image::WRAP_MAX_ENUM> Image::wrapModes(wrapModeEntries);
const NameMap<Image::FilterMode, Image::FILTER_MAX_ENUM> Image::filterModes(filterModeEntries);

} // namespace graphics
} // namespace jarn
