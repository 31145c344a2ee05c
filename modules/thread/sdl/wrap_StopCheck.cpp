// The stop check of a started thread's Lua state: a hook that looks at the
// thread's stop flag, kept in place whatever the code does with hooks.

#include <cstring>

#include <lua.hpp>

#include "modules/thread/sdl/wrap_StopCheck.h"
#include "runtime/Cancel.h"
#include "runtime/bind.h"

namespace jarn {
namespace thread {
namespace sdl {

// In a started thread's state every coroutine runs thread_hook, which looks
// at the stop flag and then calls the hook the code set with debug.sethook,
// if any. debug.sethook and debug.gethook are replaced there so that the code
// sets and reads its own hook only; coroutine.create and coroutine.wrap give
// each new coroutine the hook; xpcall's message handler is skipped once the
// thread is asked to stop, since Lua runs a handler for an error raised by a
// hook with hooks off.

namespace {

const char* const STOPPED = "Thread stopped.";

// A started thread's state looks at its stop flag this often (in
// instructions of the Lua machine).
const int STOP_CHECK_INSTRUCTIONS = 1000;

// The main Lua state of the thread running here, when it is a started one.
thread_local lua_State* threadState = nullptr;

void thread_hook(lua_State* L, lua_Debug* ar);

int raise_stop(lua_State* L) {
    arm_stop(L);
    lua_pushstring(L, STOPPED);
    return lua_error(L);
}

// The code's hooks by coroutine (weak keys): {function, mask, count, counted}.
char scriptHooksKey;

void push_script_hooks(lua_State* L) { bind_ensure_registry_table(L, &scriptHooksKey, "k"); }

// The stop check every STOP_CHECK_INSTRUCTIONS at most, and the code's own
// hook on the events it asked for. A count of the code's runs at a divisor of
// that count, so its hook sees exactly the instructions it asked for.
void install_hook(lua_State* co, int scriptMask, int scriptCount) {
    int every = STOP_CHECK_INSTRUCTIONS;
    if (scriptCount > 0)
        for (every = scriptCount < every ? scriptCount : every; scriptCount % every != 0; --every) {
        }
    lua_sethook(co, thread_hook, scriptMask | LUA_MASKCOUNT, every);
}

void thread_hook(lua_State* L, lua_Debug* ar) {
    static const char* const events[] = {"call", "return", "line", "count", "tail return"};
    if (stop_requested())
        raise_stop(L);
    push_script_hooks(L);
    lua_pushthread(L);
    lua_rawget(L, -2);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 2);
        return;
    }
    if (ar->event == LUA_HOOKCOUNT) {
        lua_rawgeti(L, -1, 3);
        lua_Integer count = lua_tointeger(L, -1);
        lua_rawgeti(L, -2, 4);
        lua_Integer counted = lua_tointeger(L, -1) + lua_gethookcount(L);
        lua_pop(L, 2);
        bool due = count > 0 && counted >= count;
        lua_pushinteger(L, due ? 0 : counted);
        lua_rawseti(L, -2, 4);
        if (!due) {
            lua_pop(L, 2);
            return;
        }
    }
    lua_rawgeti(L, -1, 1);
    lua_pushstring(L, events[ar->event]);
    if (ar->currentline >= 0)
        lua_pushinteger(L, ar->currentline);
    else
        lua_pushnil(L);
    lua_call(L, 2, 0);
    lua_pop(L, 2);
}

// The coroutine debug.sethook or debug.gethook is about: an optional first
// argument, as in Lua's own functions.
lua_State* hook_target(lua_State* L, int& arg) {
    if (lua_isthread(L, 1)) {
        arg = 1;
        return lua_tothread(L, 1);
    }
    arg = 0;
    return L;
}

int thread_sethook(lua_State* L) {
    check_stop(L);
    int arg;
    lua_State* co = hook_target(L, arg);
    int mask = 0, count = 0;
    if (!lua_isnoneornil(L, arg + 1)) {
        const char* letters = luaL_checkstring(L, arg + 2);
        luaL_checktype(L, arg + 1, LUA_TFUNCTION);
        count = luaL_optint(L, arg + 3, 0);
        mask = (strchr(letters, 'c') ? LUA_MASKCALL : 0) | (strchr(letters, 'r') ? LUA_MASKRET : 0) |
               (strchr(letters, 'l') ? LUA_MASKLINE : 0);
        count = count > 0 ? count : 0;
    }
    push_script_hooks(L);
    lua_pushthread(co);
    lua_xmove(co, L, 1);
    if (mask == 0 && count == 0) {
        lua_pushnil(L);
    } else {
        lua_createtable(L, 4, 0);
        lua_pushvalue(L, arg + 1);
        lua_rawseti(L, -2, 1);
        lua_pushinteger(L, mask);
        lua_rawseti(L, -2, 2);
        lua_pushinteger(L, count);
        lua_rawseti(L, -2, 3);
        lua_pushinteger(L, 0);
        lua_rawseti(L, -2, 4);
    }
    lua_rawset(L, -3);
    install_hook(co, mask, count);
    return 0;
}

int thread_gethook(lua_State* L) {
    int arg;
    lua_State* co = hook_target(L, arg);
    push_script_hooks(L);
    lua_pushthread(co);
    lua_xmove(co, L, 1);
    lua_rawget(L, -2);
    if (!lua_istable(L, -1)) {
        lua_pushnil(L);
        lua_pushliteral(L, "");
        lua_pushinteger(L, 0);
        return 3;
    }
    lua_rawgeti(L, -1, 1);
    lua_rawgeti(L, -2, 2);
    int mask = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    char letters[4], *end = letters;
    if (mask & LUA_MASKCALL)
        *end++ = 'c';
    if (mask & LUA_MASKRET)
        *end++ = 'r';
    if (mask & LUA_MASKLINE)
        *end++ = 'l';
    lua_pushlstring(L, letters, size_t(end - letters));
    lua_rawgeti(L, -3, 3);
    return 3;
}

// coroutine.create and coroutine.wrap: Lua's own (upvalue 1), then the hook
// on the new coroutine, which the wrapped function holds as its upvalue.
int thread_cocreate(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    lua_State* co = lua_tothread(L, -1);
    if (!co && lua_getupvalue(L, -1, 1)) {
        co = lua_tothread(L, -1);
        lua_pop(L, 1);
    }
    if (co)
        install_hook(co, 0, 0);
    return 1;
}

int guarded_handler(lua_State* L) {
    if (stop_requested()) {
        lua_pushstring(L, STOPPED);
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// xpcall (f, handler): Lua's own (upvalue 1) with the handler guarded.
int thread_xpcall(lua_State* L) {
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, guarded_handler, 1);
    lua_call(L, 2, LUA_MULTRET);
    return lua_gettop(L) - 2;
}

// Replaces table[name] (the table on the stack top) by `f` with the old
// value as its upvalue.
void replace_field(lua_State* L, const char* name, lua_CFunction f) {
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, f, 1);
    lua_setfield(L, -2, name);
}

// The hook functions that stand in for debug's own.
const luaL_Reg debugHooks[] = {
    {"sethook", thread_sethook},
    {"gethook", thread_gethook},
    {nullptr, nullptr},
};

} // namespace

// From now on every instruction, call and return in this state and in the
// thread's main state raises the stop again, so a pcall that catches it
// cannot keep the code running: the error reaches the thread's entry.
void arm_stop(lua_State* L) {
    const int mask = LUA_MASKCOUNT | LUA_MASKCALL | LUA_MASKRET;
    lua_sethook(L, thread_hook, mask, 1);
    if (threadState && threadState != L)
        lua_sethook(threadState, thread_hook, mask, 1);
}

// After a wait that the stop flag can cut short.
void check_stop(lua_State* L) {
    if (stop_requested())
        raise_stop(L);
}

void begin_stop_check(lua_State* L) {
    threadState = L;
    install_hook(L, 0, 0);
}

void end_stop_check() { threadState = nullptr; }

void keep_stop_check(lua_State* L) {
    lua_getglobal(L, "debug");
    luaL_register(L, nullptr, debugHooks);
    lua_getglobal(L, "coroutine");
    replace_field(L, "create", thread_cocreate);
    replace_field(L, "wrap", thread_cocreate);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    replace_field(L, "xpcall", thread_xpcall);
    lua_pop(L, 3);
}

} // namespace sdl
} // namespace thread
} // namespace jarn
