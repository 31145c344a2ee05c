#pragma once

// Shared by the input tests: a Lua state with the root module, Lua chunks
// run with their error text as the result, and SDL's video opened under the
// dummy driver (the event queue works only with video running).

#include <gtest/gtest.h>

#include <SDL.h>
#include <lua.hpp>

#include <cstdlib>
#include <string>

#include "bind.h"
#include "openers.h"

namespace input_test {

inline lua_State* newState() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    jarn::bind_preload(L, jarn::open_root_module, "jarn");
    lua_pushcfunction(L, jarn::open_root_module);
    lua_call(L, 0, 0);
    return L;
}

// Runs a chunk; "" on success, else the error text.
inline std::string run(lua_State* L, const std::string& code) {
    if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        std::string err = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(non-string error)";
        lua_pop(L, 1);
        return err;
    }
    return "";
}

// A state with the named modules required; closes it at the end.
struct LuaState {
    lua_State* L;
    explicit LuaState(std::initializer_list<const char*> modules) : L(newState()) {
        for (const char* m : modules)
            EXPECT_EQ(run(L, std::string("require('jarn.") + m + "')"), "") << m;
    }
    ~LuaState() { lua_close(L); }
    // Chunks may use eq(actual, expected, what) and n(...) (the count of
    // its arguments).
    std::string operator()(const std::string& code) {
        static const char* prelude =
            "local function eq(a, b, what) if a ~= b then error(tostring(what) .. ': got ' .. tostring(a) .."
            " ', expected ' .. tostring(b), 2) end end local function n(...) return select('#', ...) end ";
        return run(L, prelude + code);
    }
};

struct Video {
    Video() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        EXPECT_NE(SDL_SetVideoMode(64, 48, 16, SDL_SWSURFACE), nullptr) << SDL_GetError();
    }
    ~Video() { SDL_Quit(); }
};

} // namespace input_test
