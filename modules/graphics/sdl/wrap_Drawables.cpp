// The script functions of jarn.graphics that make and draw pictures and
// quads, and the methods of Image and Quad.

#include <lua.hpp>

#include "modules/filesystem/File.h"
#include "modules/graphics/sdl/Graphics.h"
#include "modules/graphics/sdl/Image.h"
#include "modules/graphics/sdl/Quad.h"
#include "modules/graphics/sdl/wrap_Graphics.h"
#include "modules/image/ImageData.h"
#include "runtime/bind.h"

namespace jarn {
namespace graphics {
namespace sdl {

namespace {

// A viewport as four integers x, y, w and h from argument `idx` on, and back.
struct ViewportValue {
    static Viewport check(lua_State* L, int idx) {
        return Viewport{bind_check_int(L, idx), bind_check_int(L, idx + 1), bind_check_int(L, idx + 2),
                        bind_check_int(L, idx + 3)};
    }
    static int push(lua_State* L, const Viewport& v) {
        lua_pushinteger(L, v.x);
        lua_pushinteger(L, v.y);
        lua_pushinteger(L, v.w);
        lua_pushinteger(L, v.h);
        return 4;
    }
};

// The angle, the scales (sy defaults to sx) and the origin of a draw, read
// from argument `first` on, after its x and y.
struct Turn {
    float angle, sx, sy, ox, oy;
};

Turn read_turn(lua_State* L, int first) {
    Turn t;
    t.angle = bind_opt_float(L, first, 0);
    t.sx = bind_opt_float(L, first + 1, 1);
    t.sy = bind_opt_float(L, first + 2, t.sx);
    t.ox = bind_opt_float(L, first + 3, 0);
    t.oy = bind_opt_float(L, first + 4, 0);
    return t;
}

} // namespace

int w_newImage(lua_State* L) {
    if (lua_isstring(L, 1))
        bind_string_to_file(L, 1);
    if (bind_is<filesystem::File>(L, 1) || (bind_is<Data>(L, 1) && !bind_is<image::ImageData>(L, 1)))
        bind_convert_arg(L, 1, "image", "newImageData");
    image::ImageData* data = bind_check<image::ImageData>(L, 1);
    bind_push(L, make_or_raise(L, "Could not load image.", [&] { return instance->newImage(data); }));
    return 1;
}

int w_draw(lua_State* L) {
    Drawable* drawable = bind_check<Drawable>(L, 1);
    if (lua_gettop(L) <= 3) {
        // draw(d, x, y): no angle, scales or origin to read.
        float x = bind_opt_float(L, 2, 0);
        drawable->drawAt(x, bind_opt_float(L, 3, 0));
        return 0;
    }
    float x = bind_opt_float(L, 2, 0);
    float y = bind_opt_float(L, 3, 0);
    Turn t = read_turn(L, 4);
    drawable->draw(x, y, t.angle, t.sx, t.sy, t.ox, t.oy);
    return 0;
}

int w_newQuad(lua_State* L) {
    Viewport v = ViewportValue::check(L, 1);
    int32_t imageWidth = bind_check_int(L, 5);
    int32_t imageHeight = bind_check_int(L, 6);
    auto make = [&] { return instance->newQuad(v, imageWidth, imageHeight); };
    bind_push(L, make_or_raise(L, "Could not create frame.", make));
    return 1;
}

int w_drawq(lua_State* L) {
    Image* image = bind_check<Image>(L, 1);
    Quad* quad = bind_check<Quad>(L, 2);
    float x = bind_check_float(L, 3);
    float y = bind_check_float(L, 4);
    if (lua_gettop(L) <= 4) {
        // drawq(image, quad, x, y): no angle, scales or origin to read.
        image->drawq(quad, x, y, 0, 1, 1, 0, 0);
        return 0;
    }
    Turn t = read_turn(L, 5);
    image->drawq(quad, x, y, t.angle, t.sx, t.sy, t.ox, t.oy);
    return 0;
}

const luaL_Reg imageMethods[] = {
    {"getWidth", bind_getter<&Image::getWidth>},
    {"getHeight", bind_getter<&Image::getHeight>},
    {nullptr, nullptr},
};

const luaL_Reg quadMethods[] = {
    {"flip", bind_method<&Quad::flip>},
    {"setViewport", bind_setter<&Quad::setViewport, ViewportValue>},
    {"getViewport", bind_getter<&Quad::getViewport, ViewportValue>},
    {nullptr, nullptr},
};

} // namespace sdl
} // namespace graphics
} // namespace jarn
