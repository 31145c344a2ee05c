#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <lua.hpp>

#include "bind.h"
#include "Process.h"
#include "openers.h"
#include "scripts.h"

namespace jarn {

namespace {

void print_usage() {
    fputs("Usage: jarn [GAME] [--console]\n"
          "  jarn                  the built-in screen\n"
          "  jarn path/to/folder   the game in a folder holding main.lua\n"
          "  jarn game.zip         the game in a zip archive with main.lua at its top\n"
          "  ./mygame              a fused executable: jarn with a game zip appended\n"
          "                        (cat jarn game.zip > mygame)\n"
          "Options:\n"
          "  --game PATH           names the game (the first plain argument does too)\n"
          "  --console             sets t.console in the game's configuration\n"
          "  --version             prints the version and exits\n"
          "  -h, --help            prints this text and exits\n"
          "Without a display: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy jarn GAME\n",
          stdout);
}

// Given to the start-up script: the embedded script of a key, as a function.
int load_script(lua_State* L) {
    push_embedded_script(L, luaL_checkstring(L, 1));
    return 1;
}

// Pushes the running executable's path as the system reports it, which
// holds also when the shell found the program on PATH; nil when it cannot
// be read.
void push_executable_path(lua_State* L) {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length > 0 && static_cast<size_t>(length) < sizeof path)
        lua_pushlstring(L, path, static_cast<size_t>(length));
    else
        lua_pushnil(L);
}

} // namespace

int run_main(int argc, char** argv) {
    if (argc >= 2 && argv[1] && strcmp(argv[1], "--version") == 0) {
        print_version();
        return 0;
    }
    if (argc >= 2 && argv[1] && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        print_usage();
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

    // The script returns false when an error ended one of its phases.
    int status = 0;
    const EmbeddedScript* boot = embedded_script("boot");
    if (boot && load_embedded_script(L, *boot) == 0) {
        lua_pushcfunction(L, load_script);
        push_executable_path(L);
        lua_call(L, 2, 1);
        if (lua_type(L, -1) == LUA_TBOOLEAN && !lua_toboolean(L, -1))
            status = 1;
    }

    lua_close(L);
    return status;
}

} // namespace jarn
