// The script functions of jarn.graphics and the methods of Image, Quad and
// Font.

#include <cmath>
#include <vector>

#include <lua.hpp>

#include "bind.h"
#include "openers.h"
#include "scripts.h"
#include "modules/filesystem/File.h"
#include "modules/filesystem/FileData.h"
#include "modules/font/FontData.h"
#include "modules/graphics/sdl/Font.h"
#include "modules/graphics/sdl/Graphics.h"
#include "modules/graphics/sdl/Image.h"
#include "modules/graphics/sdl/Quad.h"
#include "modules/graphics/sdl/Screen.h"
#include "modules/image/ImageData.h"

namespace jarn {

using graphics::Color;
using graphics::Drawable;
using graphics::sdl::Font;
using graphics::sdl::Image;
using graphics::sdl::Quad;
using graphics::sdl::Viewport;
typedef graphics::Graphics::DrawMode DrawMode;

namespace {

Module* instance = nullptr;

graphics::sdl::Graphics* module() { return static_cast<graphics::sdl::Graphics*>(instance); }

Image* bind_check_image(lua_State* L, int idx) { return bind_check_object<Image>(L, idx, "Image", IMAGE_T); }

Quad* bind_check_quad(lua_State* L, int idx) { return bind_check_object<Quad>(L, idx, "Quad", QUAD_T); }

Font* bind_check_font(lua_State* L, int idx) { return bind_check_object<Font>(L, idx, "Font", FONT_T); }

// Reads the numbers at first..last into `out`; true when all are finite.
bool check_numbers(lua_State* L, int first, int last, double* out) {
    bool finite = true;
    for (int i = first; i <= last; ++i) {
        out[i - first] = luaL_checknumber(L, i);
        finite = std::isfinite(out[i - first]) && finite;
    }
    return finite;
}

// A script number as the engine's 32-bit integer.
int32_t to_int(double d) {
    if (d > -2147483648.0 && d < 2147483648.0)
        return static_cast<int32_t>(d);
    return bind_number_to_int32(d);
}

// The draw mode named at argument 1 ("line" or "fill").
DrawMode check_draw_mode(lua_State* L, const char* message) {
    const char* name = luaL_checkstring(L, 1);
    DrawMode mode = graphics::Graphics::DRAW_NONE;
    if (!graphics::Graphics::drawModes.find(name, mode))
        luaL_error(L, message, name);
    return mode;
}

uint8_t channel(lua_State* L, int idx) { return static_cast<uint8_t>(to_int(luaL_checknumber(L, idx)) & 255); }

// A colour given as one table {r, g, b [, a]}: its entries replace the
// arguments, so the usual checks and messages apply.
void spread_color_table(lua_State* L, int count) {
    if (!lua_istable(L, 1))
        return;
    lua_settop(L, 1);
    for (int i = 1; i <= count; ++i)
        lua_rawgeti(L, 1, i);
    lua_remove(L, 1);
}

// ---- screen ------------------------------------------------------------

int w_checkMode(lua_State* L) {
    int32_t width = bind_check_int(L, 1);
    int32_t height = bind_check_int(L, 2);
    bool fullscreen = bind_opt_bool(L, 3, false);
    bind_push_bool(L, module()->checkMode(width, height, fullscreen));
    return 1;
}

int w_setMode(lua_State* L) {
    int32_t width = bind_check_int(L, 1);
    int32_t height = bind_check_int(L, 2);
    bool fullscreen = bind_opt_bool(L, 3, false);
    bool vsync = bind_opt_bool(L, 4, true);
    int32_t fsaa = bind_opt_int(L, 5, 0);
    bind_push_bool(L, module()->setMode(width, height, fullscreen, vsync, fsaa));
    return 1;
}

int w_getModes(lua_State* L) {
    std::vector<graphics::sdl::Graphics::Mode> modes;
    bool listed = false;
    bind_try(L, [&] { listed = module()->getModes(modes); });
    if (!listed)
        return 0;
    lua_createtable(L, static_cast<int>(modes.size()), 0);
    for (size_t i = 0; i < modes.size(); ++i) {
        lua_createtable(L, 0, 2);
        lua_pushinteger(L, modes[i].width);
        lua_setfield(L, -2, "width");
        lua_pushinteger(L, modes[i].height);
        lua_setfield(L, -2, "height");
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
    }
    return 1;
}

int w_present(lua_State* L) {
    module()->present();
    return 0;
}

int w_clear(lua_State* L) {
    module()->clear();
    return 0;
}

int w_setBackgroundColor(lua_State* L) {
    spread_color_table(L, 3);
    module()->setBackgroundColor(channel(L, 1), channel(L, 2), channel(L, 3));
    return 0;
}

int w_setColor(lua_State* L) {
    spread_color_table(L, 4);
    Color c{channel(L, 1), channel(L, 2), channel(L, 3), 255};
    c.a = lua_isnoneornil(L, 4) ? 255 : channel(L, 4);
    module()->setColor(c);
    return 0;
}

int w_setCaption(lua_State* L) {
    module()->setCaption(luaL_checkstring(L, 1));
    return 0;
}

int w_getCaption(lua_State* L) {
    const char* title = module()->getCaption();
    if (title)
        lua_pushstring(L, title);
    else
        lua_pushnil(L);
    return 1;
}

int w_getWidth(lua_State* L) {
    lua_pushinteger(L, module()->getWidth());
    return 1;
}

int w_getHeight(lua_State* L) {
    lua_pushinteger(L, module()->getHeight());
    return 1;
}

int w_isCreated(lua_State* L) {
    bind_push_bool(L, module()->isCreated());
    return 1;
}

// ---- primitives --------------------------------------------------------

int w_rectangle(lua_State* L) {
    DrawMode mode = check_draw_mode(L, "Incorrect draw mode %s");
    double v[4];
    if (check_numbers(L, 2, 5, v))
        module()->rectangle(mode, to_int(v[0]), to_int(v[1]), to_int(v[2]), to_int(v[3]));
    return 0;
}

int w_circle(lua_State* L) {
    DrawMode mode = check_draw_mode(L, "Incorrect draw mode %s");
    double v[4]; // x, y, radius and the segment count: required, without effect
    check_numbers(L, 2, 5, v);
    if (std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]))
        module()->circle(mode, to_int(v[0]), to_int(v[1]), to_int(v[2]));
    return 0;
}

// Joins the points of a table, or of the arguments, by lines.
int polyline(lua_State* L) {
    if (!module()->isCreated())
        return 0;
    int n = lua_gettop(L);
    bool table = n == 1;
    int count = n;
    if (table) {
        if (!lua_istable(L, 1))
            return luaL_error(L, "Function requires a table or series of numbers");
        count = static_cast<int>(lua_objlen(L, 1));
    }
    if (count % 2 != 0)
        return luaL_error(L, "Number of vertices must be a multiple of two");
    if (table) {
        float previous[2] = {0, 0}, current[2] = {0, 0};
        int values = 0;
        lua_pushnil(L);
        while (lua_next(L, 1)) {
            current[values % 2] = bind_number_to_float(lua_tonumber(L, -1));
            lua_pop(L, 1);
            ++values;
            if (values % 2 == 0) {
                if (values >= 4)
                    module()->line(previous[0], previous[1], current[0], current[1]);
                previous[0] = current[0];
                previous[1] = current[1];
            }
        }
        return 0;
    }
    if (count <= 3)
        return 0;
    for (int i = 1; i + 3 <= count; i += 2)
        module()->line(bind_number_to_float(lua_tonumber(L, i)), bind_number_to_float(lua_tonumber(L, i + 1)),
                       bind_number_to_float(lua_tonumber(L, i + 2)), bind_number_to_float(lua_tonumber(L, i + 3)));
    return 0;
}

int w_line(lua_State* L) {
    int n = lua_gettop(L);
    if (n == 1 || n > 4)
        return polyline(L);
    float x1 = bind_check_float(L, 1);
    float y1 = bind_check_float(L, 2);
    float x2 = bind_check_float(L, 3);
    float y2 = bind_check_float(L, 4);
    module()->line(x1, y1, x2, y2);
    return 0;
}

int w_point(lua_State* L) {
    float x = bind_check_float(L, 1);
    float y = bind_check_float(L, 2);
    module()->point(x, y);
    return 0;
}

int w_triangle(lua_State* L) {
    DrawMode mode = check_draw_mode(L, "Incorrect draw mode %s");
    float v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = bind_check_float(L, i + 2);
    module()->triangle(mode, v[0], v[1], v[2], v[3], v[4], v[5]);
    return 0;
}

int w_polygon(lua_State* L) {
    int n = lua_gettop(L);
    if (n <= 1)
        return luaL_error(L, "Error: function needs at least two parameters.");
    DrawMode mode = check_draw_mode(L, "Invalid draw mode: %s");
    bool table = lua_istable(L, 2);
    int values = 0; // how many numbers make up the vertices
    if (lua_isnumber(L, 2)) {
        values = n - 1;
        if (values <= 5)
            return luaL_error(L, "Error: function requires at least 3 vertices.");
        if (values % 2 != 0)
            return luaL_error(L, "Error: number of vertices must be a multiple of two.");
    } else if (table) {
        values = static_cast<int>(lua_objlen(L, 2));
        if (values % 2 != 0)
            return luaL_error(L, "Error: number of vertices must be a multiple of two.");
    } else {
        return luaL_error(L, "Error: number type or table expected.");
    }
    // Nothing below raises a Lua error while the vertex arrays live.
    bind_try(L, [&] {
        std::vector<int16_t> xs(values / 2), ys(values / 2);
        int read = 0; // vertices read in full
        bool finite = true;
        auto take = [&](int k, double value) {
            finite = finite && std::isfinite(value);
            (k % 2 == 0 ? xs : ys)[k / 2] = graphics::sdl::to_int16(value);
        };
        if (table) {
            int k = 0;
            lua_pushnil(L);
            while (k < values && lua_next(L, 2)) {
                take(k++, lua_tonumber(L, -1));
                lua_pop(L, 1);
                if (k == values)
                    lua_pop(L, 1); // the key: the traversal stops here
            }
            // A table with holes yields fewer values than its length:
            // only the vertices read in full are drawn.
            read = k / 2;
        } else {
            for (int k = 0; k < values; ++k)
                take(k, lua_tonumber(L, k + 2));
            read = values / 2;
        }
        if (finite)
            module()->polygon(mode, xs.data(), ys.data(), read);
    });
    return 0;
}

// ---- images and quads --------------------------------------------------

int w_newImage(lua_State* L) {
    if (lua_isstring(L, 1))
        bind_convert_arg(L, 1, "filesystem", "newFile");
    if (bind_is_object(L, 1, FILE_T) || (bind_is_object(L, 1, DATA_T) && !bind_is_object(L, 1, IMAGE_DATA_T)))
        bind_convert_arg(L, 1, "image", "newImageData");
    image::ImageData* data = bind_check_object<image::ImageData>(L, 1, "ImageData", IMAGE_DATA_T);
    Image* made = nullptr;
    bind_try(L, [&] { made = module()->newImage(data); });
    if (!made)
        return luaL_error(L, "Could not load image.");
    bind_push_object(L, "Image", IMAGE_T, made, true);
    return 1;
}

int w_draw(lua_State* L) {
    Drawable* drawable = bind_check_object<Drawable>(L, 1, "Drawable", DRAWABLE_T);
    float x = bind_opt_float(L, 2, 0);
    float y = bind_opt_float(L, 3, 0);
    float angle = bind_opt_float(L, 4, 0);
    float sx = bind_opt_float(L, 5, 1);
    float sy = bind_opt_float(L, 6, sx);
    float ox = bind_opt_float(L, 7, 0);
    float oy = bind_opt_float(L, 8, 0);
    drawable->draw(x, y, angle, sx, sy, ox, oy);
    return 0;
}

int w_newQuad(lua_State* L) {
    Viewport v{bind_check_int(L, 1), bind_check_int(L, 2), bind_check_int(L, 3), bind_check_int(L, 4)};
    int32_t imageWidth = bind_check_int(L, 5);
    int32_t imageHeight = bind_check_int(L, 6);
    Quad* made = nullptr;
    bind_try(L, [&] { made = module()->newQuad(v, imageWidth, imageHeight); });
    if (!made)
        return luaL_error(L, "Could not create frame.");
    bind_push_object(L, "Quad", QUAD_T, made, true);
    return 1;
}

int w_drawq(lua_State* L) {
    Image* image = bind_check_image(L, 1);
    Quad* quad = bind_check_quad(L, 2);
    float x = bind_check_float(L, 3);
    float y = bind_check_float(L, 4);
    float angle = bind_opt_float(L, 5, 0);
    float sx = bind_opt_float(L, 6, 1);
    float sy = bind_opt_float(L, 7, sx);
    float ox = bind_opt_float(L, 8, 0);
    float oy = bind_opt_float(L, 9, 0);
    image->drawq(quad, x, y, angle, sx, sy, ox, oy);
    return 0;
}

// ---- fonts and text ----------------------------------------------------

// Turns argument 1 (a file name, File, Data, Rasterizer or FontData) into
// a FontData, a TrueType font at the size in argument 2, and returns it.
font::FontData* check_font_source(lua_State* L) {
    if (lua_isstring(L, 1))
        bind_convert_arg(L, 1, "filesystem", "newFile");
    if (bind_is_object(L, 1, FILE_T)) {
        filesystem::File* file = bind_check_object<filesystem::File>(L, 1, "File", FILE_T);
        filesystem::FileData* data = nullptr;
        bind_try(L, [&] { data = file->read(-1); });
        // Under its own type, whose metatable frees it when collected.
        bind_push_object(L, "FileData", FILE_DATA_T, data, true);
        lua_replace(L, 1);
    }
    if (bind_is_object(L, 1, DATA_T) && !bind_is_object(L, 1, FONT_DATA_T)) {
        const int args[] = {1, 2};
        bind_convert_args(L, args, 2, "font", "newRasterizer");
    }
    if (bind_is_object(L, 1, RASTERIZER_T))
        bind_convert_arg(L, 1, "font", "newFontData");
    return bind_check_object<font::FontData>(L, 1, "FontData", FONT_DATA_T);
}

// A new font from font data; raises when none can be made.
Font* make_font(lua_State* L, font::FontData* data) {
    Font* made = nullptr;
    bind_try(L, [&] { made = module()->newFont(data); });
    if (!made)
        luaL_error(L, "Could not load font.");
    return made;
}

int w_setFont1(lua_State* L) {
    int32_t size = bind_opt_int(L, 2, 12);
    if (bind_is_object(L, 1, FONT_T)) {
        module()->setFont(bind_check_font(L, 1));
        return 0;
    }
    if (lua_gettop(L) < 1)
        lua_settop(L, 1);
    lua_pushinteger(L, size);
    lua_insert(L, 2);
    Font* made = make_font(L, check_font_source(L));
    module()->setFont(made);
    made->release();
    return 0;
}

int w_getFont(lua_State* L) {
    Font* font = module()->getFont();
    if (!font)
        return 0;
    bind_push_object(L, "Font", FONT_T, font, true);
    return 1;
}

int w_newFont1(lua_State* L) {
    Font* made = make_font(L, check_font_source(L));
    bind_push_object(L, "Font", FONT_T, made, true);
    return 1;
}

int w_newImageFont(lua_State* L) {
    if (lua_isstring(L, 1) || bind_is_object(L, 1, FILE_T) ||
        (bind_is_object(L, 1, DATA_T) && !bind_is_object(L, 1, IMAGE_DATA_T) && !bind_is_object(L, 1, FONT_DATA_T)))
        bind_convert_arg(L, 1, "image", "newImageData");
    if (bind_is_object(L, 1, IMAGE_DATA_T)) {
        const int args[] = {1, 2};
        bind_convert_args(L, args, 2, "font", "newRasterizer");
    }
    if (bind_is_object(L, 1, RASTERIZER_T))
        bind_convert_arg(L, 1, "font", "newFontData");
    font::FontData* data = bind_check_object<font::FontData>(L, 1, "FontData", FONT_DATA_T);
    bind_push_object(L, "Font", FONT_T, make_font(L, data), true);
    return 1;
}

int w_print1(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    float x = bind_check_float(L, 2);
    float y = bind_check_float(L, 3);
    float angle = bind_opt_float(L, 4, 0);
    float sx = bind_opt_float(L, 5, 1);
    float sy = bind_opt_float(L, 6, sx);
    int count = lua_gettop(L);
    if (count > 6)
        return luaL_error(L, "Incorrect number of parameters");
    if (count == 3)
        module()->print(text, x, y);
    else
        module()->print(text, x, y, angle, sx, sy);
    return 0;
}

int w_printf1(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    float x = bind_check_float(L, 2);
    float y = bind_check_float(L, 3);
    float wrap = bind_check_float(L, 4);
    graphics::Graphics::AlignMode align = graphics::Graphics::ALIGN_LEFT;
    if (lua_gettop(L) > 4) {
        const char* name = luaL_checkstring(L, 5);
        if (!graphics::Graphics::alignModes.find(name, align))
            return luaL_error(L, "Incorrect alignment: %s", name);
    }
    module()->printf(text, x, y, wrap, align);
    return 0;
}

int w_Font_getHeight(lua_State* L) {
    lua_pushnumber(L, bind_check_font(L, 1)->getHeight());
    return 1;
}

int w_Font_getWidth(lua_State* L) {
    Font* font = bind_check_font(L, 1);
    lua_pushinteger(L, font->getWidth(luaL_checkstring(L, 2)));
    return 1;
}

int w_Font_getWrap(lua_State* L) {
    Font* font = bind_check_font(L, 1);
    const char* text = luaL_checkstring(L, 2);
    float wrap = bind_check_float(L, 3);
    int lines = 0;
    int32_t widest = font->getWrap(text, wrap, &lines);
    lua_pushinteger(L, widest);
    lua_pushinteger(L, lines);
    return 2;
}

int w_Font_setLineHeight(lua_State* L) {
    Font* font = bind_check_font(L, 1);
    font->setLineHeight(bind_check_float(L, 2));
    return 0;
}

int w_Font_getLineHeight(lua_State* L) {
    lua_pushnumber(L, bind_check_font(L, 1)->getLineHeight());
    return 1;
}

int w_Image_getWidth(lua_State* L) {
    lua_pushnumber(L, bind_check_image(L, 1)->getWidth());
    return 1;
}

int w_Image_getHeight(lua_State* L) {
    lua_pushnumber(L, bind_check_image(L, 1)->getHeight());
    return 1;
}

int w_Quad_flip(lua_State* L) {
    bind_check_quad(L, 1)->flip(bind_to_bool(L, 2), bind_to_bool(L, 3));
    return 0;
}

int w_Quad_setViewport(lua_State* L) {
    Quad* quad = bind_check_quad(L, 1);
    quad->setViewport(Viewport{bind_check_int(L, 2), bind_check_int(L, 3), bind_check_int(L, 4), bind_check_int(L, 5)});
    return 0;
}

int w_Quad_getViewport(lua_State* L) {
    Viewport v = bind_check_quad(L, 1)->getViewport();
    lua_pushinteger(L, v.x);
    lua_pushinteger(L, v.y);
    lua_pushinteger(L, v.w);
    lua_pushinteger(L, v.h);
    return 4;
}

const luaL_Reg imageMethods[] = {
    {"getWidth", w_Image_getWidth},
    {"getHeight", w_Image_getHeight},
    {nullptr, nullptr},
};

const luaL_Reg quadMethods[] = {
    {"flip", w_Quad_flip},
    {"setViewport", w_Quad_setViewport},
    {"getViewport", w_Quad_getViewport},
    {nullptr, nullptr},
};

const luaL_Reg fontMethods[] = {
    {"getHeight", w_Font_getHeight},
    {"getWidth", w_Font_getWidth},
    {"getWrap", w_Font_getWrap},
    {"setLineHeight", w_Font_setLineHeight},
    {"getLineHeight", w_Font_getLineHeight},
    {nullptr, nullptr},
};

const luaL_Reg functions[] = {
    {"checkMode", w_checkMode},
    {"setMode", w_setMode},
    {"getModes", w_getModes},
    {"newImage", w_newImage},
    {"draw", w_draw},
    {"present", w_present},
    {"clear", w_clear},
    {"setBackgroundColor", w_setBackgroundColor},
    {"setColor", w_setColor},
    {"rectangle", w_rectangle},
    {"circle", w_circle},
    {"line", w_line},
    {"point", w_point},
    {"triangle", w_triangle},
    {"polygon", w_polygon},
    {"setCaption", w_setCaption},
    {"getCaption", w_getCaption},
    {"getWidth", w_getWidth},
    {"getHeight", w_getHeight},
    {"isCreated", w_isCreated},
    {"newQuad", w_newQuad},
    {"drawq", w_drawq},
    {"setFont1", w_setFont1},
    {"getFont", w_getFont},
    {"newFont1", w_newFont1},
    {"newImageFont", w_newImageFont},
    {"print1", w_print1},
    {"printf1", w_printf1},
    {nullptr, nullptr},
};

const TypeRow register_graphics_types[] = {
    {IMAGE_ID, imageMethods},
    {QUAD_ID, quadMethods},
    {FONT_ID, fontMethods},
    {INVALID_ID, nullptr},
};

} // namespace

int open_graphics_module(lua_State* L) {
    bind_open_module(L, instance, bind_create_module<graphics::sdl::Graphics>, "graphics", MODULE_T, functions,
                     register_graphics_types);
    // The embedded script adds its functions on top of the native ones; an
    // error inside it reaches the caller of require.
    const EmbeddedScript* script = embedded_script("graphics");
    if (script && load_embedded_script(L, *script) == 0)
        lua_call(L, 0, 0);
    return 0;
}

} // namespace jarn
