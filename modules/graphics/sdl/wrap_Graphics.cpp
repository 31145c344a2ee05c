// The script functions of jarn.graphics for the screen and the primitives,
// the module's function table, and its opener.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <lua.hpp>

#include "modules/graphics/sdl/Font.h"
#include "modules/graphics/sdl/Graphics.h"
#include "modules/graphics/sdl/Screen.h"
#include "modules/graphics/sdl/wrap_Graphics.h"
#include "runtime/bind.h"
#include "runtime/openers.h"
#include "runtime/scripts.h"

namespace jarn {
namespace graphics {
namespace sdl {

ModuleSlot<Graphics> instance;

namespace {

typedef Graphics::DrawMode DrawMode;

// Reads the numbers at first..last into `out`; true when all are finite.
bool check_numbers(lua_State* L, int first, int last, double* out) {
    bool finite = true;
    for (int i = first; i <= last; ++i) {
        out[i - first] = bind_check_number(L, i);
        finite = std::isfinite(out[i - first]) && finite;
    }
    return finite;
}

// The draw mode named at argument 1 ("line" or "fill").
DrawMode check_draw_mode(lua_State* L, const char* message) {
    // The two names compared directly; anything else takes the general path
    // and its message.
    size_t length = 0;
    const char* name = lua_tolstring(L, 1, &length);
    if (length == 4 && memcmp(name, "fill", 4) == 0)
        return Graphics::DRAW_FILL;
    if (length == 4 && memcmp(name, "line", 4) == 0)
        return Graphics::DRAW_LINE;
    return bind_check_enum(L, 1, Graphics::drawModes, message);
}

uint8_t channel(lua_State* L, int idx) { return static_cast<uint8_t>(bind_number_to_int32(bind_check_number(L, idx)) & 255); }

// A result the caller holds one reference to, handed over to its proxy; no
// value at all when there is none.
struct HandedOver {
    template <typename T>
    static int push(lua_State* L, T* object) {
        return object ? NewObject::push(L, object) : 0;
    }
};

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
    bind_push_bool(L, instance->checkMode(width, height, fullscreen));
    return 1;
}

int w_setMode(lua_State* L) {
    int32_t width = bind_check_int(L, 1);
    int32_t height = bind_check_int(L, 2);
    bool fullscreen = bind_opt_bool(L, 3, false);
    bool vsync = bind_opt_bool(L, 4, true);
    int32_t fsaa = bind_opt_int(L, 5, 0);
    bind_push_bool(L, instance->setMode(width, height, fullscreen, vsync, fsaa));
    return 1;
}

int w_getModes(lua_State* L) {
    std::vector<Graphics::Mode> modes;
    bool listed = false;
    bind_try(L, [&] { listed = instance->getModes(modes); });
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

int w_getCaption(lua_State* L) {
    std::string title;
    bool titled = false;
    bind_try(L, [&] { titled = instance->getCaption(title); });
    if (titled)
        lua_pushlstring(L, title.data(), title.size());
    else
        lua_pushnil(L);
    return 1;
}

int w_setBackgroundColor(lua_State* L) {
    spread_color_table(L, 3);
    uint8_t r = channel(L, 1);
    uint8_t g = channel(L, 2);
    uint8_t b = channel(L, 3);
    instance->setBackgroundColor(r, g, b);
    return 0;
}

int w_setColor(lua_State* L) {
    spread_color_table(L, 4);
    Color c{channel(L, 1), channel(L, 2), channel(L, 3), 255};
    c.a = lua_isnoneornil(L, 4) ? 255 : channel(L, 4);
    instance->setColor(c);
    return 0;
}

// ---- primitives --------------------------------------------------------

int w_rectangle(lua_State* L) {
    DrawMode mode = check_draw_mode(L, "Incorrect draw mode %s");
    double v[4];
    if (check_numbers(L, 2, 5, v))
        instance->rectangle(mode, bind_number_to_int32(v[0]), bind_number_to_int32(v[1]), bind_number_to_int32(v[2]),
                            bind_number_to_int32(v[3]));
    return 0;
}

int w_circle(lua_State* L) {
    DrawMode mode = check_draw_mode(L, "Incorrect draw mode %s");
    double v[4]; // x, y, radius and the segment count: required, without effect
    check_numbers(L, 2, 5, v);
    if (std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]))
        instance->circle(mode, bind_number_to_int32(v[0]), bind_number_to_int32(v[1]), bind_number_to_int32(v[2]));
    return 0;
}

// Joins the points of a table, or of the arguments, by lines.
int polyline(lua_State* L) {
    if (!instance->isCreated())
        return 0;
    int n = lua_gettop(L);
    bool table = n == 1;
    int count = n;
    if (table) {
        if (!lua_istable(L, 1))
            return bind_raise(L, "Function requires a table or series of numbers");
        count = static_cast<int>(lua_objlen(L, 1));
    }
    if (count % 2 != 0)
        return bind_raise(L, "Number of vertices must be a multiple of two");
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
                    instance->line(previous[0], previous[1], current[0], current[1]);
                previous[0] = current[0];
                previous[1] = current[1];
            }
        }
        return 0;
    }
    if (count <= 3)
        return 0;
    for (int i = 1; i + 3 <= count; i += 2)
        instance->line(bind_number_to_float(lua_tonumber(L, i)), bind_number_to_float(lua_tonumber(L, i + 1)),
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
    instance->line(x1, y1, x2, y2);
    return 0;
}

int w_triangle(lua_State* L) {
    DrawMode mode = check_draw_mode(L, "Incorrect draw mode %s");
    float v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = bind_check_float(L, i + 2);
    instance->triangle(mode, v[0], v[1], v[2], v[3], v[4], v[5]);
    return 0;
}

int w_polygon(lua_State* L) {
    int n = lua_gettop(L);
    if (n <= 1)
        return bind_raise(L, "Error: function needs at least two parameters.");
    DrawMode mode = check_draw_mode(L, "Invalid draw mode: %s");
    bool table = lua_istable(L, 2);
    int values = 0; // how many numbers make up the vertices
    if (lua_isnumber(L, 2)) {
        values = n - 1;
        if (values <= 5)
            return bind_raise(L, "Error: function requires at least 3 vertices.");
        if (values % 2 != 0)
            return bind_raise(L, "Error: number of vertices must be a multiple of two.");
    } else if (table) {
        values = static_cast<int>(lua_objlen(L, 2));
        if (values % 2 != 0)
            return bind_raise(L, "Error: number of vertices must be a multiple of two.");
    } else {
        return bind_raise(L, "Error: number type or table expected.");
    }
    // Nothing below raises a Lua error while the vertex arrays live.
    bind_try(L, [&] {
        std::vector<int16_t> xs(values / 2), ys(values / 2);
        int read = 0; // vertices read in full
        bool finite = true;
        auto take = [&](int k, double value) {
            finite = finite && std::isfinite(value);
            (k % 2 == 0 ? xs : ys)[k / 2] = to_int16(value);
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
            instance->polygon(mode, xs.data(), ys.data(), read);
    });
    return 0;
}

const luaL_Reg functions[] = {
    {"checkMode", w_checkMode},
    {"setMode", w_setMode},
    {"getModes", w_getModes},
    {"newImage", w_newImage},
    {"draw", w_draw},
    {"present", bind_function<&instance, &Graphics::present>},
    {"clear", bind_function<&instance, &Graphics::clear>},
    {"setBackgroundColor", w_setBackgroundColor},
    {"setColor", w_setColor},
    {"rectangle", w_rectangle},
    {"circle", w_circle},
    {"line", w_line},
    {"point", bind_function<&instance, &Graphics::point>},
    {"triangle", w_triangle},
    {"polygon", w_polygon},
    {"setCaption", bind_function<&instance, &Graphics::setCaption>},
    {"getCaption", w_getCaption},
    {"getWidth", bind_function<&instance, &Graphics::getWidth>},
    {"getHeight", bind_function<&instance, &Graphics::getHeight>},
    {"isCreated", bind_function<&instance, &Graphics::isCreated>},
    {"newQuad", w_newQuad},
    {"drawq", w_drawq},
    {"setFont1", w_setFont1},
    {"getFont", bind_function<&instance, &Graphics::getFont, HandedOver>},
    {"newFont1", w_newFont1},
    {"newImageFont", w_newImageFont},
    {"print1", w_print1},
    {"printf1", w_printf1},
    {nullptr, nullptr},
};

const TypeRow types[] = {
    {IMAGE_ID, imageMethods},
    {QUAD_ID, quadMethods},
    {FONT_ID, fontMethods},
    {INVALID_ID, nullptr},
};

} // namespace

} // namespace sdl
} // namespace graphics

int open_graphics_module(lua_State* L) {
    bind_open_module(L, graphics::sdl::instance, "graphics", MODULE_T, graphics::sdl::functions,
                     graphics::sdl::types);
    // The embedded script adds its functions on top of the native ones; an
    // error in compiling or running it reaches the caller of require.
    push_embedded_script(L, "graphics");
    lua_call(L, 0, 0);
    return 0;
}

} // namespace jarn
