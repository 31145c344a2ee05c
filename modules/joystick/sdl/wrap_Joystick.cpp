// jarn.joystick: joystick names, axes, balls, buttons and hats.

#include <lua.hpp>

#include "modules/joystick/sdl/Joystick.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using joystick::sdl::Joystick;

namespace {

ModuleSlot<Joystick> instance;

// Exactly one argument, read without a type check (a non-number is 0).
int w_getAxes(lua_State* L) {
    bind_check_arg_range(L, 1, 1);
    int32_t index = bind_number_to_int32(lua_tonumber(L, 1));
    // A joystick that is not open has 0 axes, so the script then gets no values.
    int count = instance->getNumAxes(index);
    // Lua promises a C function only 20 free stack slots, so room for one value per axis is
    // requested before pushing.
    luaL_checkstack(L, count, nullptr);
    // Each getAxis call takes the video lock for itself, so the axes are not read as one snapshot.
    for (int i = 0; i < count; ++i)
        lua_pushnumber(L, instance->getAxis(index, i));
    return count;
}

// Exactly two arguments, read without a type check.
int w_getBall(lua_State* L) {
    bind_check_arg_range(L, 2, 2);
    int32_t index = bind_number_to_int32(lua_tonumber(L, 1));
    int32_t ball = bind_number_to_int32(lua_tonumber(L, 2));
    int dx = 0, dy = 0;
    // Returns nothing for a bad joystick or ball, which a script can tell from a ball that has not
    // moved, reported as 0, 0.
    if (!instance->getBall(index, ball, dx, dy))
        return 0;
    lua_pushnumber(L, static_cast<float>(dx));
    lua_pushnumber(L, static_cast<float>(dy));
    return 2;
}

int w_getHat(lua_State* L) {
    int32_t index = bind_check_int(L, 1);
    int32_t hat = bind_check_int(L, 2);
    // Starts as a string and not as null, because HAT_NONE has no name and the result of the
    // lookup is not tested.
    const char* name = "";
    Joystick::getConstant(instance->getHat(index, hat), name);
    lua_pushstring(L, name);
    return 1;
}

// Most entries bind a method directly. The hand-written ones return several values or turn a hat
// into its name.
const luaL_Reg functions[] = {
    {"getNumJoysticks", bind_function<&instance, &Joystick::getNumJoysticks>},
    {"getName", bind_function<&instance, &Joystick::getName>},
    {"open", bind_function<&instance, &Joystick::open>},
    {"isOpen", bind_function<&instance, &Joystick::isOpen>},
    {"getNumAxes", bind_function<&instance, &Joystick::getNumAxes>},
    {"getNumBalls", bind_function<&instance, &Joystick::getNumBalls>},
    {"getNumButtons", bind_function<&instance, &Joystick::getNumButtons>},
    {"getNumHats", bind_function<&instance, &Joystick::getNumHats>},
    {"getAxis", bind_function<&instance, &Joystick::getAxis>},
    {"getAxes", w_getAxes},
    {"getBall", w_getBall},
    {"isDown", bind_function<&instance, &Joystick::isDown>},
    {"getHat", w_getHat},
    {"close", bind_function<&instance, &Joystick::close>},
    {nullptr, nullptr},
};

} // namespace

int open_joystick_module(lua_State* L) {
    return bind_open_module(L, instance, "joystick", MODULE_T, functions);
}

} // namespace jarn
