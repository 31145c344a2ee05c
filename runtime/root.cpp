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
const int VERSION_COMPAT[] = {70, 0};

// Stands in for a module this build does not have yet: requiring it
// succeeds and registers nothing, so its table under `jarn` stays nil.
int open_absent_module(lua_State*) { return 0; }

#ifdef JARN_HAVE_AUDIO
#define OPENER_AUDIO open_audio_module
#else
#define OPENER_AUDIO open_absent_module
#endif
#ifdef JARN_HAVE_EVENT
#define OPENER_EVENT open_event_module
#else
#define OPENER_EVENT open_absent_module
#endif
#ifdef JARN_HAVE_FILESYSTEM
#define OPENER_FILESYSTEM open_filesystem_module
#else
#define OPENER_FILESYSTEM open_absent_module
#endif
#ifdef JARN_HAVE_FONT
#define OPENER_FONT open_font_module
#else
#define OPENER_FONT open_absent_module
#endif
#ifdef JARN_HAVE_GRAPHICS
#define OPENER_GRAPHICS open_graphics_module
#else
#define OPENER_GRAPHICS open_absent_module
#endif
#ifdef JARN_HAVE_IMAGE
#define OPENER_IMAGE open_image_module
#else
#define OPENER_IMAGE open_absent_module
#endif
#ifdef JARN_HAVE_JOYSTICK
#define OPENER_JOYSTICK open_joystick_module
#else
#define OPENER_JOYSTICK open_absent_module
#endif
#ifdef JARN_HAVE_KEYBOARD
#define OPENER_KEYBOARD open_keyboard_module
#else
#define OPENER_KEYBOARD open_absent_module
#endif
#ifdef JARN_HAVE_MOUSE
#define OPENER_MOUSE open_mouse_module
#else
#define OPENER_MOUSE open_absent_module
#endif
#ifdef JARN_HAVE_PHYSICS
#define OPENER_PHYSICS open_physics_module
#else
#define OPENER_PHYSICS open_absent_module
#endif
#ifdef JARN_HAVE_SOUND
#define OPENER_SOUND open_sound_module
#else
#define OPENER_SOUND open_absent_module
#endif
#ifdef JARN_HAVE_TIMER
#define OPENER_TIMER open_timer_module
#else
#define OPENER_TIMER open_absent_module
#endif
#ifdef JARN_HAVE_THREAD
#define OPENER_THREAD open_thread_module
#else
#define OPENER_THREAD open_absent_module
#endif

const luaL_Reg modules[] = {
    {"jarn.audio", OPENER_AUDIO},
    {"jarn.event", OPENER_EVENT},
    {"jarn.filesystem", OPENER_FILESYSTEM},
    {"jarn.font", OPENER_FONT},
    {"jarn.graphics", OPENER_GRAPHICS},
    {"jarn.image", OPENER_IMAGE},
    {"jarn.joystick", OPENER_JOYSTICK},
    {"jarn.keyboard", OPENER_KEYBOARD},
    {"jarn.mouse", OPENER_MOUSE},
    {"jarn.physics", OPENER_PHYSICS},
    {"jarn.sound", OPENER_SOUND},
    {"jarn.timer", OPENER_TIMER},
    {"jarn.thread", OPENER_THREAD},
};

// Runs an embedded script once and leaves its result (or the global of
// that name when it returned nothing) on the stack.
void run_library_script(lua_State* L, const char* key) {
    const EmbeddedScript* script = embedded_script(key);
    if (!script) {
        luaL_error(L, "embedded script %s is missing", key);
        return;
    }
    if (load_embedded_script(L, *script) != 0) {
        lua_error(L);
        return;
    }
    lua_call(L, 0, 1);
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
    if (!loaded) {
        run_library_script(L, "socket.headers");
        lua_setfield(L, -2, "socket.headers");
    }
    lua_pop(L, 2);
}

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
    lua_pushstring(L, VERSION_STRING);
    lua_setfield(L, -2, "_version_string");
    lua_pushstring(L, VERSION_CODENAME);
    lua_setfield(L, -2, "_version_codename");
    lua_pushstring(L, PLATFORM);
    lua_setfield(L, -2, "_platform");
    lua_newtable(L);
    for (int i = 0; VERSION_COMPAT[i] != 0; ++i) {
        lua_pushinteger(L, VERSION_COMPAT[i]);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "_version_compat");
    lua_pop(L, 1);

    for (const luaL_Reg& entry : modules)
        bind_preload(L, entry.func, entry.name);
    open_networking(L);
    return 0;
}

void print_version() { printf("JARN %s (%s)\n", VERSION_STRING, VERSION_CODENAME); }

} // namespace jarn
