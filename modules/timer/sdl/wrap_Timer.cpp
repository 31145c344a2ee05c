// jarn.timer: frame timing, sleeping and clocks.

#include <lua.hpp>

#include "modules/timer/sdl/Timer.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using timer::sdl::Timer;

namespace {

Module* instance = nullptr;

Timer* module() { return static_cast<Timer*>(instance); }

int w_step(lua_State* L) {
    module()->step();
    return 0;
}

int w_getDelta(lua_State* L) {
    lua_pushnumber(L, module()->getDelta());
    return 1;
}

int w_getFPS(lua_State* L) {
    lua_pushnumber(L, module()->getFPS());
    return 1;
}

int w_sleep(lua_State* L) {
    module()->sleep(bind_check_int(L, 1));
    return 0;
}

int w_getTime(lua_State* L) {
    lua_pushnumber(L, module()->getTime());
    return 1;
}

int w_getMicroTime(lua_State* L) {
    lua_pushnumber(L, Timer::getMicroTime());
    return 1;
}

const luaL_Reg functions[] = {
    {"step", w_step},
    {"getDelta", w_getDelta},
    {"getFPS", w_getFPS},
    {"sleep", w_sleep},
    {"getTime", w_getTime},
    {"getMicroTime", w_getMicroTime},
    {nullptr, nullptr},
};

} // namespace

int open_timer_module(lua_State* L) {
    return bind_open_module(L, instance, bind_create_module<Timer>, "timer", MODULE_T, functions, nullptr);
}

} // namespace jarn
