#include "LuaValues.h"

#include <lua.hpp>

namespace jarn {
namespace physics {
namespace box2d {

namespace {

char anchorKey;

// The universe's anchored thread, made on first use.
lua_State* anchor(lua_State* L) {
    lua_pushlightuserdata(L, &anchorKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_State* thread = lua_tothread(L, -1);
    lua_pop(L, 1);
    if (!thread) {
        lua_pushlightuserdata(L, &anchorKey);
        thread = lua_newthread(L);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    return thread;
}

} // namespace

Reference* takeValue(lua_State* L) {
    lua_State* home = anchor(L);
    lua_xmove(L, home, 1);
    return new Reference(home);
}

void pushValue(lua_State* L, const Reference* value) {
    if (!value || value->state() != anchor(L)) {
        lua_pushnil(L);
        return;
    }
    value->push();
    lua_xmove(value->state(), L, 1);
}

} // namespace box2d
} // namespace physics
} // namespace jarn
