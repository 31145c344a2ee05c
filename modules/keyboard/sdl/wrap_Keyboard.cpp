// jarn.keyboard: held keys and key repeat.

#include <lua.hpp>

#include "modules/keyboard/sdl/Keyboard.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using keyboard::sdl::Keyboard;

namespace {

Module* instance = nullptr;

Keyboard* module() { return static_cast<Keyboard*>(instance); }

// With no arguments at all, repeat is turned off; a missing or nil value
// means the default.
int w_setKeyRepeat(lua_State* L) {
    if (lua_gettop(L) == 0)
        module()->setKeyRepeat(0, 0);
    else
        module()->setKeyRepeat(bind_opt_int(L, 1, -1), bind_opt_int(L, 2, -1));
    return 0;
}

int w_getKeyRepeat(lua_State* L) {
    lua_pushnumber(L, module()->getKeyRepeatDelay());
    lua_pushnumber(L, module()->getKeyRepeatInterval());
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
    return bind_open_module(L, instance, bind_create_module<Keyboard>, "keyboard", MODULE_T, functions, nullptr);
}

} // namespace jarn
