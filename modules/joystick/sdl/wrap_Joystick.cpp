// jarn.joystick: joystick names, axes, balls, buttons and hats.

#include <lua.hpp>

#include "modules/joystick/sdl/Joystick.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using joystick::sdl::Joystick;

namespace {

Module* instance = nullptr;

Joystick* module() { return static_cast<Joystick*>(instance); }

int w_getNumJoysticks(lua_State* L) {
    lua_pushinteger(L, module()->getNumJoysticks());
    return 1;
}

int w_getName(lua_State* L) {
    const char* name = module()->getName(bind_check_int(L, 1));
    if (name)
        lua_pushstring(L, name);
    else
        lua_pushnil(L);
    return 1;
}

int w_open(lua_State* L) {
    bind_push_bool(L, module()->open(bind_check_int(L, 1)));
    return 1;
}

int w_isOpen(lua_State* L) {
    bind_push_bool(L, module()->isOpen(bind_check_int(L, 1)));
    return 1;
}

int w_getNumAxes(lua_State* L) {
    lua_pushinteger(L, module()->getNumAxes(bind_check_int(L, 1)));
    return 1;
}

int w_getNumBalls(lua_State* L) {
    lua_pushinteger(L, module()->getNumBalls(bind_check_int(L, 1)));
    return 1;
}

int w_getNumButtons(lua_State* L) {
    lua_pushinteger(L, module()->getNumButtons(bind_check_int(L, 1)));
    return 1;
}

int w_getNumHats(lua_State* L) {
    lua_pushinteger(L, module()->getNumHats(bind_check_int(L, 1)));
    return 1;
}

int w_getAxis(lua_State* L) {
    int32_t index = bind_check_int(L, 1);
    int32_t axis = bind_check_int(L, 2);
    lua_pushnumber(L, module()->getAxis(index, axis));
    return 1;
}

// Exactly one argument, read without a type check (a non-number is 0).
int w_getAxes(lua_State* L) {
    bind_check_arg_range(L, 1, 1);
    int32_t index = bind_number_to_int32(lua_tonumber(L, 1));
    int count = module()->getNumAxes(index);
    luaL_checkstack(L, count, nullptr);
    for (int i = 0; i < count; ++i)
        lua_pushnumber(L, module()->getAxis(index, i));
    return count;
}

// Exactly two arguments, read without a type check.
int w_getBall(lua_State* L) {
    bind_check_arg_range(L, 2, 2);
    int32_t index = bind_number_to_int32(lua_tonumber(L, 1));
    int32_t ball = bind_number_to_int32(lua_tonumber(L, 2));
    int dx = 0, dy = 0;
    if (!module()->getBall(index, ball, dx, dy))
        return 0;
    lua_pushnumber(L, static_cast<float>(dx));
    lua_pushnumber(L, static_cast<float>(dy));
    return 2;
}

int w_isDown(lua_State* L) {
    int32_t index = bind_check_int(L, 1);
    int32_t button = bind_check_int(L, 2);
    bind_push_bool(L, module()->isDown(index, button));
    return 1;
}

int w_getHat(lua_State* L) {
    int32_t index = bind_check_int(L, 1);
    int32_t hat = bind_check_int(L, 2);
    const char* name = "";
    Joystick::getConstant(module()->getHat(index, hat), name);
    lua_pushstring(L, name);
    return 1;
}

int w_close(lua_State* L) {
    module()->close(bind_check_int(L, 1));
    return 0;
}

const luaL_Reg functions[] = {
    {"getNumJoysticks", w_getNumJoysticks},
    {"getName", w_getName},
    {"open", w_open},
    {"isOpen", w_isOpen},
    {"getNumAxes", w_getNumAxes},
    {"getNumBalls", w_getNumBalls},
    {"getNumButtons", w_getNumButtons},
    {"getNumHats", w_getNumHats},
    {"getAxis", w_getAxis},
    {"getAxes", w_getAxes},
    {"getBall", w_getBall},
    {"isDown", w_isDown},
    {"getHat", w_getHat},
    {"close", w_close},
    {nullptr, nullptr},
};

} // namespace

int open_joystick_module(lua_State* L) {
    return bind_open_module(L, instance, bind_create_module<Joystick>, "joystick", MODULE_T, functions, nullptr);
}

} // namespace jarn
