// jarn.keyboard: held keys and key repeat.

#include <lua.hpp>

#include "modules/keyboard/sdl/Keyboard.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using keyboard::sdl::Keyboard;

namespace {

ModuleSlot<Keyboard> instance;

// With no arguments at all, repeat is turned off; a missing or nil value
// means the default.
int w_setKeyRepeat(lua_State* L) {
    if (lua_gettop(L) == 0) {
        instance->setKeyRepeat(0, 0);
        return 0;
    }
    int32_t delay = bind_opt_int(L, 1, -1);
    int32_t interval = bind_opt_int(L, 2, -1);
    instance->setKeyRepeat(delay, interval);
    return 0;
}

int w_getKeyRepeat(lua_State* L) {
    lua_pushnumber(L, instance->getKeyRepeatDelay());
    lua_pushnumber(L, instance->getKeyRepeatInterval());
    return 2;
}

const luaL_Reg functions[] = {
    {"isDown", bind_named_query<&instance, event::Key, &Keyboard::getConstant, &Keyboard::isDown>},
    {"setKeyRepeat", w_setKeyRepeat},
    {"getKeyRepeat", w_getKeyRepeat},
    {nullptr, nullptr},
};

} // namespace

int open_keyboard_module(lua_State* L) {
    return bind_open_module(L, instance, "keyboard", MODULE_T, functions);
}

} // namespace jarn
