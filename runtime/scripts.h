#pragma once

#include <cstddef>

struct lua_State;

namespace jarn {

// A Lua script stored as text inside the executable.
struct EmbeddedScript {
    const char* key;       // "boot", "socket.http"
    const char* chunkName; // "boot.lua", "http.lua"
    const char* text;
    size_t size;
};

// The script stored under `key`, or null.
const EmbeddedScript* embedded_script(const char* key);

// Every embedded script, for tests.
const EmbeddedScript* embedded_scripts(size_t& count);

// Loads the script under its chunk name; returns luaL_loadbuffer's status.
int load_embedded_script(lua_State* L, const EmbeddedScript& script);

// Pushes the script under `key` as a function; a script that is missing or
// does not compile raises a Lua error.
void push_embedded_script(lua_State* L, const char* key);

} // namespace jarn
