/*
 * Stores a Lua value under an integer key from luaL_ref, which push reads back and unpin frees.
 */
#include "Reference.h"

#include <lua.hpp>

namespace jarn {

Reference::Reference(lua_State* L) { pin(L); }

Reference::~Reference() { unpin(); }

void Reference::pin(lua_State* L) {
    // Frees the old slot first, while state_ still names the state it belongs to.
    unpin();
    state_ = L;
    number_ = luaL_ref(L, LUA_GLOBALSINDEX);
}

void Reference::unpin() {
    if (number_ != -1 && state_)
        luaL_unref(state_, LUA_GLOBALSINDEX, number_);
    number_ = -1;
}

void Reference::push() const {
    if (number_ == -1 || !state_) {
        if (state_)
            lua_pushnil(state_);
        return;
    }
    lua_rawgeti(state_, LUA_GLOBALSINDEX, number_);
}

} // namespace jarn
