#include "LuaValues.h"

#include <mutex>
#include <new>
#include <vector>

#include <lua.hpp>

namespace jarn {
namespace physics {
namespace box2d {

// What a universe shares with the values it keeps.
struct ValueHome {
    std::mutex lock;
    bool open = true;          // false once the universe is closing
    std::vector<int> released; // slots let go, not yet released
};

namespace {

char homeKey;

// The registry's handle on the universe's home: a userdata holding one
// share of it, whose collection (when the universe closes) shuts it.
int home_gc(lua_State* L) {
    auto* handle = static_cast<std::shared_ptr<ValueHome>*>(lua_touserdata(L, 1));
    {
        std::lock_guard<std::mutex> hold((*handle)->lock);
        (*handle)->open = false;
        (*handle)->released.clear();
    }
    handle->~shared_ptr();
    return 0;
}

// L's universe's home, made on first use; the slots let go are released.
const std::shared_ptr<ValueHome>& homeOf(lua_State* L) {
    lua_pushlightuserdata(L, &homeKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* handle = static_cast<std::shared_ptr<ValueHome>*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!handle) {
        lua_pushlightuserdata(L, &homeKey);
        void* block = lua_newuserdata(L, sizeof(std::shared_ptr<ValueHome>));
        handle = new (block) std::shared_ptr<ValueHome>(std::make_shared<ValueHome>());
        lua_newtable(L);
        lua_pushcfunction(L, home_gc);
        lua_setfield(L, -2, "__gc");
        lua_setmetatable(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    std::vector<int> released;
    {
        std::lock_guard<std::mutex> hold((*handle)->lock);
        released.swap((*handle)->released);
    }
    for (int slot : released)
        luaL_unref(L, LUA_REGISTRYINDEX, slot);
    return *handle;
}

} // namespace

Value::~Value() {
    if (slot_ == LUA_REFNIL || slot_ == LUA_NOREF)
        return;
    std::lock_guard<std::mutex> hold(home_->lock);
    if (home_->open)
        home_->released.push_back(slot_);
}

SharedValue takeValue(lua_State* L) {
    std::shared_ptr<ValueHome> home = homeOf(L);
    int slot = luaL_ref(L, LUA_REGISTRYINDEX);
    return std::make_shared<Value>(std::move(home), slot);
}

void pushValue(lua_State* L, const Value* value) {
    if (!value || value->home_ != homeOf(L) || value->slot_ == LUA_REFNIL)
        lua_pushnil(L);
    else
        lua_rawgeti(L, LUA_REGISTRYINDEX, value->slot_);
}

void releaseValues(lua_State* L) { homeOf(L); }

} // namespace box2d
} // namespace physics
} // namespace jarn
