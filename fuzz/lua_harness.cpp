/*
 * Runs each fuzz script in a Lua state of its own, so no globals carry over from one input to the
 * next. Errors raised by a running script are dropped, while fault, a script that does not compile
 * and a failed file write abort the process.
 */
#include "lua_harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <lua.hpp>

#include "openers.h"
#include "bind.h"

namespace jarn {
namespace fuzz {

namespace {
// fault(message): an invariant a script checks has broken; this is a finding.
int fault(lua_State* L) {
    fprintf(stderr, "fuzz fault: %s\n", luaL_optstring(L, 1, "(no message)"));
    abort();
}
} // namespace

lua_State* newState() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "fault", fault);
    bind_preload(L, open_root_module, "jarn");
    // Called unprotected: an error while the root module opens ends the process through Lua's
    // panic.
    lua_pushcfunction(L, open_root_module);
    lua_call(L, 0, 0);
    return L;
}

void runScript(const uint8_t* data, size_t size, const char* script) {
    lua_State* L = newState();
    // Pushed with its length, so zero bytes in the input are kept.
    lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
    lua_setglobal(L, "input");
    if (luaL_loadstring(L, script) != 0) {
        fprintf(stderr, "fuzz script does not load: %s\n", lua_tostring(L, -1));
        abort();
    }
    lua_pcall(L, 0, 0, 0);
    lua_close(L);
}

const char* writeInputFile(const uint8_t* data, size_t size, const char* extension) {
    // Static so that the returned pointer outlives the call; the next call overwrites it.
    static std::string path;
    path = "/tmp/jarn-fuzz-" + std::to_string(getpid()) + extension;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        abort();
    if (size > 0 && fwrite(data, 1, size, f) != size)
        abort();
    fclose(f);
    return path.c_str();
}

} // namespace fuzz
} // namespace jarn
