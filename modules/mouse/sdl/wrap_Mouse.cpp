// jarn.mouse: pointer, buttons, cursor and grab.

#include <lua.hpp>

#include "modules/mouse/sdl/Mouse.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using mouse::sdl::Mouse;

namespace {

Module* instance = nullptr;

Mouse* module() { return static_cast<Mouse*>(instance); }

int w_getX(lua_State* L) {
    lua_pushnumber(L, static_cast<float>(module()->getX()));
    return 1;
}

int w_getY(lua_State* L) {
    lua_pushnumber(L, static_cast<float>(module()->getY()));
    return 1;
}

int w_setPosition(lua_State* L) {
    int32_t x = bind_check_int(L, 1);
    int32_t y = bind_check_int(L, 2);
    module()->setPosition(x, y);
    return 0;
}

int w_isDown(lua_State* L) {
    event::MouseButton button = event::MOUSE_BUTTON_NONE;
    bool known = Mouse::getConstant(luaL_checkstring(L, 1), button);
    bind_push_bool(L, known && module()->isDown(button));
    return 1;
}

int w_setVisible(lua_State* L) {
    module()->setVisible(bind_to_bool(L, 1));
    return 0;
}

int w_isVisible(lua_State* L) {
    bind_push_bool(L, module()->isVisible());
    return 1;
}

int w_getPosition(lua_State* L) {
    int32_t x = 0, y = 0;
    module()->getPosition(x, y);
    lua_pushinteger(L, x);
    lua_pushinteger(L, y);
    return 2;
}

int w_setGrab(lua_State* L) {
    module()->setGrab(bind_to_bool(L, 1));
    return 0;
}

int w_isGrabbed(lua_State* L) {
    bind_push_bool(L, module()->isGrabbed());
    return 1;
}

const luaL_Reg functions[] = {
    {"getX", w_getX},
    {"getY", w_getY},
    {"setPosition", w_setPosition},
    {"isDown", w_isDown},
    {"setVisible", w_setVisible},
    {"isVisible", w_isVisible},
    {"getPosition", w_getPosition},
    {"setGrab", w_setGrab},
    {"isGrabbed", w_isGrabbed},
    {nullptr, nullptr},
};

} // namespace

int open_mouse_module(lua_State* L) {
    return bind_open_module(L, instance, bind_create_module<Mouse>, "mouse", MODULE_T, functions, nullptr);
}

} // namespace jarn
