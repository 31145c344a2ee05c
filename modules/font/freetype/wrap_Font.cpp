// The font module's script functions: jarn.font.newRasterizer,
// newGlyphData and newFontData, and the FontData, GlyphData and Rasterizer
// types.

#include <lua.hpp>

#include "modules/font/freetype/FontModule.h"
#include "modules/image/ImageData.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using font::FontData;
using font::GlyphData;
using font::Rasterizer;
using image::ImageData;

// A character code: an integer, its low 16 bits kept.
template <>
struct BindValue<uint16_t> {
    static uint16_t check(lua_State* L, int idx) { return uint16_t(bind_check_int(L, idx)); }
};

namespace {

ModuleSlot<font::FontModule, font::freetype::FontModule> instance;

int w_newRasterizer(lua_State* L) {
    Rasterizer* made = nullptr;
    if (bind_is<ImageData>(L, 1)) {
        ImageData* image = bind_check<ImageData>(L, 1);
        const char* glyphs = luaL_checkstring(L, 2);
        bind_try(L, [&] { made = instance->newRasterizer(image, glyphs); });
    } else if (bind_is<Data>(L, 1)) {
        Data* data = bind_check<Data>(L, 1);
        int32_t size = bind_check_int(L, 2);
        bind_try(L, [&] { made = instance->newRasterizer(data, size); });
    } else {
        bind_check<Data>(L, 1);
    }
    bind_push(L, made);
    return 1;
}

// FontData and GlyphData have only the methods of every Data.
const luaL_Reg dataMethods[] = {JARN_DATA_METHODS, {nullptr, nullptr}};

const luaL_Reg functions[] = {
    {"newRasterizer", w_newRasterizer},
    {"newGlyphData", bind_try_function<&instance, &font::FontModule::newGlyphData, NewObject>},
    {"newFontData", bind_try_function<&instance, &font::FontModule::newFontData, NewObject>},
    {nullptr, nullptr},
};

const TypeRow types[] = {
    {FONT_DATA_ID, dataMethods},
    {GLYPH_DATA_ID, dataMethods},
    {RASTERIZER_ID, nullptr},
    {INVALID_ID, nullptr},
};

} // namespace

int open_font_module(lua_State* L) {
    return bind_open_module(L, instance, "font", MODULE_T, functions, types);
}

} // namespace jarn
