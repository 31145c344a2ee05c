// jarn.timer: frame timing, sleeping and clocks.

#include <lua.hpp>

#include "modules/timer/sdl/Timer.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using timer::sdl::Timer;

namespace {

// Its address is a template argument in the table below, so it has to be an object with static
// storage, not a local.
ModuleSlot<Timer> instance;

// The row of nulls ends the list for Lua's registration, so new functions go above it.
const luaL_Reg functions[] = {
    {"step", bind_function<&instance, &Timer::step>},
    {"getDelta", bind_function<&instance, &Timer::getDelta>},
    {"getFPS", bind_function<&instance, &Timer::getFPS>},
    {"sleep", bind_function<&instance, &Timer::sleep>},
    {"getTime", bind_function<&instance, &Timer::getTime>},
    {"getMicroTime", bind_function<&instance, &Timer::getMicroTime>},
    {nullptr, nullptr},
};

} // namespace

int open_timer_module(lua_State* L) {
    return bind_open_module(L, instance, "timer", MODULE_T, functions);
}

} // namespace jarn
