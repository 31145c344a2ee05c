// The script functions of jarn.graphics that make fonts and print text, and
// the methods of Font.

#include <lua.hpp>

#include "modules/filesystem/File.h"
#include "modules/filesystem/FileData.h"
#include "modules/font/FontData.h"
#include "modules/font/Rasterizer.h"
#include "modules/graphics/sdl/Font.h"
#include "modules/graphics/sdl/Graphics.h"
#include "modules/graphics/sdl/wrap_Graphics.h"
#include "modules/image/ImageData.h"
#include "runtime/bind.h"

namespace jarn {
namespace graphics {
namespace sdl {

namespace {

// Makes argument 1 FontData and returns it: Data of another kind becomes a
// Rasterizer at the size in argument 2, and a Rasterizer becomes FontData.
font::FontData* check_font_data(lua_State* L) {
    if (bind_is<Data>(L, 1) && !bind_is<font::FontData>(L, 1)) {
        const int args[] = {1, 2};
        bind_convert_args(L, args, 2, "font", "newRasterizer");
    }
    if (bind_is<font::Rasterizer>(L, 1))
        bind_convert_arg(L, 1, "font", "newFontData");
    return bind_check<font::FontData>(L, 1);
}

// Turns argument 1 (a file name, File, Data, Rasterizer or FontData) into
// a FontData, a TrueType font at the size in argument 2, and returns it.
font::FontData* check_font_source(lua_State* L) {
    if (lua_isstring(L, 1))
        bind_string_to_file(L, 1);
    if (bind_is<filesystem::File>(L, 1)) {
        filesystem::File* file = bind_check<filesystem::File>(L, 1);
        filesystem::FileData* data = nullptr;
        bind_try(L, [&] { data = file->read(-1); });
        // Under its own type, whose metatable frees it when collected.
        bind_push(L, data);
        lua_replace(L, 1);
    }
    return check_font_data(L);
}

// A new font from font data; raises when none can be made.
Font* make_font(lua_State* L, font::FontData* data) {
    return make_or_raise(L, "Could not load font.", [&] { return instance->newFont(data); });
}

int w_Font_getWidth(lua_State* L) {
    Font* font = bind_check<Font>(L, 1);
    lua_pushinteger(L, font->getWidth(luaL_checkstring(L, 2)));
    return 1;
}

int w_Font_getWrap(lua_State* L) {
    Font* font = bind_check<Font>(L, 1);
    const char* text = luaL_checkstring(L, 2);
    float wrap = bind_check_float(L, 3);
    int lines = 0;
    int32_t widest = font->getWrap(text, wrap, &lines);
    lua_pushinteger(L, widest);
    lua_pushinteger(L, lines);
    return 2;
}

} // namespace

int w_setFont1(lua_State* L) {
    int32_t size = bind_opt_int(L, 2, 12);
    if (bind_is<Font>(L, 1)) {
        instance->setFont(bind_check<Font>(L, 1));
        return 0;
    }
    if (lua_gettop(L) < 1)
        lua_settop(L, 1);
    lua_pushinteger(L, size);
    lua_insert(L, 2);
    Font* made = make_font(L, check_font_source(L));
    instance->setFont(made);
    made->release();
    return 0;
}

int w_newFont1(lua_State* L) {
    bind_push(L, make_font(L, check_font_source(L)));
    return 1;
}

int w_newImageFont(lua_State* L) {
    if (lua_isstring(L, 1) || bind_is<filesystem::File>(L, 1) ||
        (bind_is<Data>(L, 1) && !bind_is<image::ImageData>(L, 1) && !bind_is<font::FontData>(L, 1)))
        bind_convert_arg(L, 1, "image", "newImageData");
    bind_push(L, make_font(L, check_font_data(L)));
    return 1;
}

int w_print1(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    float x = bind_check_float(L, 2);
    float y = bind_check_float(L, 3);
    const int count = lua_gettop(L);
    // Text at a place alone, the common call, has no more to read.
    if (count == 3) {
        instance->print(text, x, y);
        return 0;
    }
    float angle = bind_opt_float(L, 4, 0);
    float sx = bind_opt_float(L, 5, 1);
    float sy = bind_opt_float(L, 6, sx);
    if (count > 6)
        return bind_raise(L, "Incorrect number of parameters");
    instance->print(text, x, y, angle, sx, sy);
    return 0;
}

int w_printf1(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    float x = bind_check_float(L, 2);
    float y = bind_check_float(L, 3);
    float wrap = bind_check_float(L, 4);
    Graphics::AlignMode align = Graphics::ALIGN_LEFT;
    if (lua_gettop(L) > 4)
        align = bind_check_enum(L, 5, Graphics::alignModes, "Incorrect alignment: %s");
    instance->printf(text, x, y, wrap, align);
    return 0;
}

const luaL_Reg fontMethods[] = {
    {"getHeight", bind_getter<&Font::getHeight>},
    {"getWidth", w_Font_getWidth},
    {"getWrap", w_Font_getWrap},
    {"setLineHeight", bind_setter<&Font::setLineHeight>},
    {"getLineHeight", bind_getter<&Font::getLineHeight>},
    {nullptr, nullptr},
};

} // namespace sdl
} // namespace graphics
} // namespace jarn
