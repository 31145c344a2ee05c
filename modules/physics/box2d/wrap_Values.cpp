#include "modules/physics/box2d/wrap_Values.h"

#include <atomic>

#include <lua.hpp>

#include "runtime/bind.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

char universeKey;

// Pushes L's universe's table: {id = tag, boxes = {[serial] = box}} with
// weak values, made on first use.
void push_universe(lua_State* L) {
    if (!bind_ensure_registry_table(L, &universeKey))
        return;
    static std::atomic<uint32_t> lastTag(0);
    lua_pushnumber(L, lastTag.fetch_add(1, std::memory_order_relaxed) + 1);
    lua_setfield(L, -2, "id");
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_setfield(L, -2, "boxes");
}

} // namespace

uint32_t universe_of(lua_State* L) {
    push_universe(L);
    lua_getfield(L, -1, "id");
    uint32_t id = static_cast<uint32_t>(lua_tonumber(L, -1));
    lua_pop(L, 2);
    return id;
}

bool push_box(lua_State* L, Serial serial, int proxy, bool create) {
    if (proxy < 0)
        proxy = lua_gettop(L) + 1 + proxy;
    push_universe(L);
    lua_getfield(L, -1, "boxes");
    lua_pushnumber(L, static_cast<lua_Number>(serial));
    lua_rawget(L, -2);
    if (lua_isnil(L, -1) && create) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushnumber(L, static_cast<lua_Number>(serial));
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_replace(L, -3);
    lua_pop(L, 1);
    if (!lua_istable(L, -1))
        return false;
    if (proxy != 0) {
        lua_pushvalue(L, -1);
        lua_setfenv(L, proxy);
    }
    return true;
}

void push_shape_value(lua_State* L, uint32_t universe, Serial shape, uint32_t owner) {
    if (owner != universe) {
        lua_pushnil(L);
        return;
    }
    if (!push_box(L, shape, 0, false))
        return; // the nil push_box left
    lua_rawgeti(L, -1, 1);
    lua_remove(L, -2);
}

void pin_shape(lua_State* L, Serial world, Serial shape) {
    if (!push_box(L, world, 0, false)) {
        lua_pop(L, 1);
        return;
    }
    bind_ensure_field(L, "pinned");
    lua_pushnumber(L, static_cast<lua_Number>(shape));
    push_box(L, shape, 0, false);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

void unpin_shapes(lua_State* L, int worldBox) {
    lua_pushnil(L);
    lua_setfield(L, worldBox, "pinned");
}

} // namespace box2d
} // namespace physics
} // namespace jarn
