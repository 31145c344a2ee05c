#include "modules/physics/box2d/wrap_Values.h"

#include <atomic>
#include <vector>

#include <SDL.h>

#include <lua.hpp>

#include "runtime/bind.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

char universeKey;

// Pushes L's universe's table: {id = tag, boxes = {[serial] = box}} with
// weak values, kept = {[serial] = box} for the boxes the universe keeps
// itself, made on first use.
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
    lua_newtable(L);
    lua_setfield(L, -2, "kept");
}

// Sets kept[serial] in L's universe to the value on top, which is popped.
void set_kept(lua_State* L, Serial serial) {
    push_universe(L);
    lua_getfield(L, -1, "kept");
    lua_pushnumber(L, static_cast<lua_Number>(serial));
    lua_pushvalue(L, -4);
    lua_rawset(L, -3);
    lua_pop(L, 3);
}

// The count of owning proxies whose environment the box at idx is.
int proxies_of(lua_State* L, int idx) {
    lua_getfield(L, idx, "proxies");
    int n = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return n;
}

void set_proxies(lua_State* L, int idx, int n) {
    lua_pushinteger(L, n);
    lua_setfield(L, idx < 0 ? idx - 1 : idx, "proxies");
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
        lua_getfenv(L, proxy);
        bool joined = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 1);
        if (!joined) {
            // The proxy has the box now: the universe need not keep it.
            lua_pushvalue(L, -1);
            lua_setfenv(L, proxy);
            ObjectProxy* p = bind_to_proxy(L, proxy);
            if (p && p->owned)
                set_proxies(L, -1, proxies_of(L, -1) + 1);
            lua_pushnil(L);
            set_kept(L, serial);
        }
    }
    return true;
}

void let_go_keeping(lua_State* L, int idx, Serial serial, bool mine) {
    if (idx < 0)
        idx = lua_gettop(L) + 1 + idx;
    ObjectProxy* p = bind_to_proxy(L, idx);
    if (!p || !p->object)
        return;
    int top = lua_gettop(L);
    if (p->owned && mine && push_box(L, serial, 0, false)) {
        int box = top + 1;
        lua_getfenv(L, idx);
        int proxies = proxies_of(L, box);
        if (lua_rawequal(L, -1, box)) {
            --proxies;
            set_proxies(L, box, proxies);
        }
        // Read under the lock the releases of collection take; a holder
        // that lets go meanwhile makes the object go, and take_gone then
        // lets the box go.
        SDL_mutexP(collection_mutex());
        int others = p->object->referenceCount() - 1;
        SDL_mutexV(collection_mutex());
        if (others > proxies) {
            lua_pushvalue(L, box);
            set_kept(L, serial);
        }
    }
    lua_settop(L, top);
    bind_let_go(p);
}

void take_gone(lua_State* L) {
    std::vector<Gone> gone = takeGone(universe_of(L));
    int top = lua_gettop(L);
    for (const Gone& g : gone) {
        push_universe(L);
        lua_getfield(L, -1, "kept");
        int kept = lua_gettop(L);
        lua_pushnumber(L, static_cast<lua_Number>(g.serial));
        lua_rawget(L, kept);
        // A shape's box goes to its world's pins.
        if (g.world != 0 && lua_istable(L, -1) && push_box(L, g.world, 0, false)) {
            bind_ensure_field(L, "pinned");
            lua_pushnumber(L, static_cast<lua_Number>(g.serial));
            lua_pushvalue(L, kept + 1);
            lua_rawset(L, -3);
        }
        lua_pushnumber(L, static_cast<lua_Number>(g.serial));
        lua_pushnil(L);
        lua_rawset(L, kept);
        lua_settop(L, top);
    }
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
