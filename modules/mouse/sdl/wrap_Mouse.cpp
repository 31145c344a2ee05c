// jarn.mouse: pointer, buttons, cursor and grab.

#include <lua.hpp>

#include "modules/mouse/sdl/Mouse.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using mouse::sdl::Mouse;

namespace {

// The one Mouse that the functions below act on; its address is a template argument, so it needs
// static storage.
ModuleSlot<Mouse> instance;

// Written by hand because getPosition answers through two reference arguments; the returned 2
// tells Lua how many pushed values to take, x first.
int w_getPosition(lua_State* L) {
    int32_t x = 0, y = 0;
    instance->getPosition(x, y);
    lua_pushinteger(L, x);
    lua_pushinteger(L, y);
    return 2;
}

// The names scripts see, ended by the null pair.
const luaL_Reg functions[] = {
    {"getX", bind_function<&instance, &Mouse::getX>},
    {"getY", bind_function<&instance, &Mouse::getY>},
    {"setPosition", bind_function<&instance, &Mouse::setPosition>},
    {"isDown", bind_named_query<&instance, event::MouseButton, &Mouse::getConstant, &Mouse::isDown>},
    {"setVisible", bind_function<&instance, &Mouse::setVisible, void>},
    {"isVisible", bind_function<&instance, &Mouse::isVisible>},
    {"getPosition", w_getPosition},
    {"setGrab", bind_function<&instance, &Mouse::setGrab, void>},
    {"isGrabbed", bind_function<&instance, &Mouse::isGrabbed>},
    {nullptr, nullptr},
};

} // namespace

int open_mouse_module(lua_State* L) {
    return bind_open_module(L, instance, "mouse", MODULE_T, functions);
}

} // namespace jarn
