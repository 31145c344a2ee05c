/*
 * Fills the global jarn table with version fields and registers an opener for each engine module
 * and networking script. Registration runs none of those openers; a script's require does so
 * later. The networking openers share one path: a template instance per key runs the embedded
 * script and returns its single result.
 */
#include <cstdio>

#include <lua.hpp>

#include "bind.h"
#include "openers.h"
#include "scripts.h"

extern "C" int luaopen_socket_core(lua_State* L);
extern "C" int luaopen_mime_core(lua_State* L);

namespace jarn {

namespace {

const int VERSION = 70;
const char* const VERSION_STRING = "0.7.0";
const char* const VERSION_CODENAME = "Amber Quay";
const char* const PLATFORM = "GP2X";
// The 0 ends the list: open_root_module's loop has no other bound.
const int VERSION_COMPAT[] = {70, 0};

// Every module, under the package name scripts require it by.
const luaL_Reg modules[] = {
    {"jarn.audio", open_audio_module},
    {"jarn.event", open_event_module},
    {"jarn.filesystem", open_filesystem_module},
    {"jarn.font", open_font_module},
    {"jarn.graphics", open_graphics_module},
    {"jarn.image", open_image_module},
    {"jarn.joystick", open_joystick_module},
    {"jarn.keyboard", open_keyboard_module},
    {"jarn.mouse", open_mouse_module},
    {"jarn.physics", open_physics_module},
    {"jarn.sound", open_sound_module},
    {"jarn.timer", open_timer_module},
    {"jarn.thread", open_thread_module},
};

// Runs an embedded script once and leaves its result (or the global of
// that name when it returned nothing) on the stack.
void run_library_script(lua_State* L, const char* key) {
    push_embedded_script(L, key);
    lua_call(L, 0, 1);
    // Exactly one value remains either way. The key is one flat global name, so "socket.url" is
    // looked up with its dot, not as field url of socket.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_getfield(L, LUA_GLOBALSINDEX, key);
    }
}

// The HTTP and SMTP scripts need "socket.headers", which is not a preload
// name of its own: it is put into package.loaded just before they run.
void ensure_socket_headers(lua_State* L) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaded");
    lua_getfield(L, -1, "socket.headers");
    bool loaded = !lua_isnil(L, -1);
    lua_pop(L, 1);
    // Whichever of socket.http and socket.smtp loads first stores the headers; the second finds
    // them and skips the run.
    if (!loaded) {
        run_library_script(L, "socket.headers");
        // With the result on top, -2 is package.loaded; the setfield pops the result, leaving the
        // two tables popped below.
        lua_setfield(L, -2, "socket.headers");
    }
    lua_pop(L, 2);
}

// A lua_CFunction carries no key of its own, so each key gets its own instance. The key must be a
// named array, since a string literal cannot be a template argument.
template <const char* Key, bool NeedsHeaders>
int load_networking_script(lua_State* L) {
    if (NeedsHeaders)
        ensure_socket_headers(L);
    run_library_script(L, Key);
    return 1;
}

constexpr char SOCKET[] = "socket";
constexpr char SOCKET_FTP[] = "socket.ftp";
constexpr char SOCKET_HTTP[] = "socket.http";
constexpr char LTN12[] = "ltn12";
constexpr char MIME[] = "mime";
constexpr char SOCKET_SMTP[] = "socket.smtp";
constexpr char SOCKET_TP[] = "socket.tp";
constexpr char SOCKET_URL[] = "socket.url";

// Walked by its array length, so it takes no {nullptr, nullptr} row; one would be registered as an
// entry.
const luaL_Reg networking[] = {
    {"socket.core", luaopen_socket_core},
    {"mime.core", luaopen_mime_core},
    {SOCKET, load_networking_script<SOCKET, false>},
    {SOCKET_FTP, load_networking_script<SOCKET_FTP, false>},
    {SOCKET_HTTP, load_networking_script<SOCKET_HTTP, true>},
    {LTN12, load_networking_script<LTN12, false>},
    {MIME, load_networking_script<MIME, false>},
    {SOCKET_SMTP, load_networking_script<SOCKET_SMTP, true>},
    {SOCKET_TP, load_networking_script<SOCKET_TP, false>},
    {SOCKET_URL, load_networking_script<SOCKET_URL, false>},
};

} // namespace

void open_networking(lua_State* L) {
    for (const luaL_Reg& entry : networking)
        bind_preload(L, entry.func, entry.name);
}

int open_root_module(lua_State* L) {
    bind_ensure_global(L, "jarn");
    lua_pushinteger(L, VERSION);
    lua_setfield(L, -2, "_version");
    const char* const texts[][2] = {
        {"_version_string", VERSION_STRING},
        {"_version_codename", VERSION_CODENAME},
        {"_platform", PLATFORM},
    };
    for (const auto& text : texts) {
        lua_pushstring(L, text[1]);
        lua_setfield(L, -2, text[0]);
    }
    lua_newtable(L);
    // C index 0 becomes Lua index 1: {70, 0} gives the table {70}.
    for (int i = 0; VERSION_COMPAT[i] != 0; ++i) {
        lua_pushinteger(L, VERSION_COMPAT[i]);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "_version_compat");
    lua_pop(L, 1);

    for (const luaL_Reg& entry : modules)
        bind_preload(L, entry.func, entry.name);
    open_networking(L);
    // Nothing is returned to Lua; callers reach the table through the global.
    return 0;
}

void print_version() { printf("JARN %s (%s)\n", VERSION_STRING, VERSION_CODENAME); }

} // namespace jarn
