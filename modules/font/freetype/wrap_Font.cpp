// The font module's script functions: jarn.font.newRasterizer,
// newGlyphData and newFontData, and the FontData, GlyphData and Rasterizer
// types.

#include "Font.h"
#include "bind.h"
#include "modules/image/ImageData.h"
#include "openers.h"

namespace jarn {
namespace font {
namespace freetype {

namespace {

Module* instance = nullptr;

Font* module() { return static_cast<Font*>(instance); }

int w_newRasterizer(lua_State* L) {
    Rasterizer* made = nullptr;
    if (bind_is_object(L, 1, IMAGE_DATA_T)) {
        image::ImageData* image = bind_check_object<image::ImageData>(L, 1, "ImageData", IMAGE_DATA_T);
        const char* glyphs = luaL_checkstring(L, 2);
        bind_try(L, [&] { made = module()->newRasterizer(image, glyphs); });
    } else if (bind_is_object(L, 1, DATA_T)) {
        Data* data = bind_check_data(L, 1);
        int32_t size = bind_check_int(L, 2);
        bind_try(L, [&] { made = module()->newRasterizer(data, size); });
    } else {
        bind_check_data(L, 1);
    }
    bind_push_object(L, "Rasterizer", RASTERIZER_T, made, true);
    return 1;
}

int w_newGlyphData(lua_State* L) {
    Rasterizer* rasterizer = bind_check_object<Rasterizer>(L, 1, "Rasterizer", RASTERIZER_T);
    uint16_t code = uint16_t(bind_check_int(L, 2));
    GlyphData* made = nullptr;
    bind_try(L, [&] { made = module()->newGlyphData(rasterizer, code); });
    bind_push_object(L, "GlyphData", GLYPH_DATA_T, made, true);
    return 1;
}

int w_newFontData(lua_State* L) {
    Rasterizer* rasterizer = bind_check_object<Rasterizer>(L, 1, "Rasterizer", RASTERIZER_T);
    FontData* made = nullptr;
    bind_try(L, [&] { made = module()->newFontData(rasterizer); });
    bind_push_object(L, "FontData", FONT_DATA_T, made, true);
    return 1;
}

const luaL_Reg functions[] = {
    {"newRasterizer", w_newRasterizer},
    {"newGlyphData", w_newGlyphData},
    {"newFontData", w_newFontData},
    {nullptr, nullptr},
};

const luaL_Reg dataMethods[] = {JARN_DATA_METHODS, {nullptr, nullptr}};

const TypeRow register_font_types[] = {
    {FONT_DATA_ID, dataMethods},
    {GLYPH_DATA_ID, dataMethods},
    {RASTERIZER_ID, nullptr},
    {INVALID_ID, nullptr},
};

} // namespace

} // namespace freetype
} // namespace font

int open_font_module(lua_State* L) {
    using namespace font::freetype;
    return bind_open_module(L, instance, bind_create_module<Font>, "font", MODULE_T, functions, register_font_types);
}

} // namespace jarn
