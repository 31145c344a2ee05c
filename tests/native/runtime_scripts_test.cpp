/*
 * Loads every script built into the program into one bare Lua state without running it, and checks
 * that the keys the runtime is expected to carry are in the table and that an unknown key gives
 * null.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <set>
#include <string>

#include "scripts.h"

// A script that fails to compile would otherwise only show when it runs.
TEST(EmbeddedScripts, EveryOneCompiles) {
    size_t count = 0;
    const jarn::EmbeddedScript* scripts = jarn::embedded_scripts(count);
    std::set<std::string> keys;
    lua_State* L = luaL_newstate();
    for (size_t i = 0; i < count; ++i) {
        const jarn::EmbeddedScript& s = scripts[i];
        keys.insert(s.key);
        EXPECT_GT(s.size, 0u) << s.key;
        int status = jarn::load_embedded_script(L, s);
        EXPECT_EQ(status, 0) << s.chunkName << ": " << (status ? lua_tostring(L, -1) : "");
        // Drops the compiled chunk or the error text, so each script starts on an empty stack.
        lua_settop(L, 0);
    }
    lua_close(L);
    for (const char* key : {"boot", "graphics", "audio", "socket", "socket.ftp", "socket.http", "ltn12", "mime",
                            "socket.smtp", "socket.tp", "socket.url", "socket.headers"})
        EXPECT_EQ(keys.count(key), 1u) << key;
    EXPECT_EQ(jarn::embedded_script("no such script"), nullptr);
}
