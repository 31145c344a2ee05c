#include <cstring>

#include <lua.hpp>

#include "bind.h"
#include "Process.h"
#include "openers.h"
#include "scripts.h"

namespace jarn {

int run_main(int argc, char** argv) {
    if (argc >= 2 && argv[1] && strcmp(argv[1], "--version") == 0) {
        print_version();
        return 0;
    }

    prepare_process();
    lua_State* L = luaL_newstate();
    if (!L)
        return 1;
    luaL_openlibs(L);

    bind_preload(L, open_root_module, "jarn");
    lua_pushcfunction(L, open_root_module);
    lua_call(L, 0, 0);

    lua_newtable(L);
    if (argc >= 1 && argv[0]) {
        lua_pushstring(L, argv[0]);
        lua_rawseti(L, -2, -2);
    }
    lua_pushstring(L, "embedded boot.lua");
    lua_rawseti(L, -2, -1);
    for (int i = 1; i < argc; ++i) {
        lua_pushstring(L, argv[i] ? argv[i] : "");
        lua_rawseti(L, -2, i);
    }
    lua_setglobal(L, "arg");

    lua_getglobal(L, "jarn");
    lua_pushboolean(L, 1);
    lua_setfield(L, -2, "_exe");
    lua_pop(L, 1);

    const EmbeddedScript* boot = embedded_script("boot");
    if (boot && load_embedded_script(L, *boot) == 0)
        lua_call(L, 0, 0);

    lua_close(L);
    return 0;
}

} // namespace jarn
