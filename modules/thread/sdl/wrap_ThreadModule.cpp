// jarn.thread: threads that run Lua code in states of their own, their
// mailboxes, and the stop check every started thread's state keeps.

#include <cstring>
#include <string>
#include <vector>

#include <lua.hpp>

#include "modules/filesystem/File.h"
#include "modules/thread/sdl/ThreadModule.h"
#include "runtime/Cancel.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using thread::sdl::Thread;
using thread::sdl::ThreadVariant;

namespace {

Module* instance = nullptr;

// Set by the creation of the singleton, so the opener knows whether its
// state is the one that made it.
thread_local bool createdHere = false;

Module* create_module() {
    createdHere = true;
    return new thread::sdl::ThreadModule();
}

thread::sdl::ThreadModule* module() { return static_cast<thread::sdl::ThreadModule*>(instance); }

const char* const CANNOT_CARRY = "Expected boolean, number, string or userdata";
const char* const STOPPED = "Thread stopped.";

// A started thread's state looks at its stop flag this often (in
// instructions of the Lua machine).
const int STOP_CHECK_INSTRUCTIONS = 1000;

// The main Lua state of the thread running here, when it is a started one.
thread_local lua_State* threadState = nullptr;

void thread_hook(lua_State* L, lua_Debug* ar);

// From now on every instruction, call and return in this state and in the
// thread's main state raises the stop again, so a pcall that catches it
// cannot keep the code running: the error reaches the thread's entry.
void arm_stop(lua_State* L) {
    const int mask = LUA_MASKCOUNT | LUA_MASKCALL | LUA_MASKRET;
    lua_sethook(L, thread_hook, mask, 1);
    if (threadState && threadState != L)
        lua_sethook(threadState, thread_hook, mask, 1);
}

int raise_stop(lua_State* L) {
    arm_stop(L);
    lua_pushstring(L, STOPPED);
    return lua_error(L);
}

// After a wait that the stop flag can cut short.
void check_stop(lua_State* L) {
    if (stop_requested())
        raise_stop(L);
}

// ---- the stop check, kept whatever the code does to hooks -----------------
//
// In a started thread's state every coroutine runs thread_hook, which looks
// at the stop flag and then calls the hook the code set with debug.sethook,
// if any. debug.sethook and debug.gethook are replaced there so that the code
// sets and reads its own hook only; coroutine.create and coroutine.wrap give
// each new coroutine the hook; xpcall's message handler is skipped once the
// thread is asked to stop, since Lua runs a handler for an error raised by a
// hook with hooks off.

// The code's hooks by coroutine (weak keys): {function, mask, count, counted}.
char scriptHooksKey;

void push_script_hooks(lua_State* L) {
    lua_pushlightuserdata(L, &scriptHooksKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, &scriptHooksKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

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

void keep_stop_check(lua_State* L) {
    lua_getglobal(L, "debug");
    lua_pushcfunction(L, thread_sethook);
    lua_setfield(L, -2, "sethook");
    lua_pushcfunction(L, thread_gethook);
    lua_setfield(L, -2, "gethook");
    lua_getglobal(L, "coroutine");
    replace_field(L, "create", thread_cocreate);
    replace_field(L, "wrap", thread_cocreate);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    replace_field(L, "xpcall", thread_xpcall);
    lua_pop(L, 3);
}

// ---- values between states ----------------------------------------------

// A new value (one reference, the caller's) from the Lua value at idx.
ThreadVariant* to_variant(lua_State* L, int idx) {
    idx = idx > 0 ? idx : lua_gettop(L) + idx + 1;
    switch (lua_type(L, idx)) {
    case LUA_TBOOLEAN:
        return new ThreadVariant(lua_toboolean(L, idx) != 0);
    case LUA_TNUMBER:
        return new ThreadVariant(static_cast<double>(lua_tonumber(L, idx)));
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(L, idx, &length);
        return new ThreadVariant(text, length);
    }
    case LUA_TLIGHTUSERDATA:
        return new ThreadVariant(lua_touserdata(L, idx));
    case LUA_TUSERDATA: {
        // Only engine proxies travel: another library's userdata is no
        // object of ours. The type comes from the bits the proxy carries,
        // which every state reads the same, whatever it has registered.
        ObjectProxy* p = bind_to_proxy(L, idx);
        if (p && p->object)
            return new ThreadVariant(p->bits.mostDerived(), p->bits, p->object);
        break;
    }
    default:
        break;
    }
    bind_raise(L, CANNOT_CARRY);
    return nullptr;
}

// Pushes one Lua value made from `value`; an object becomes a new owning
// proxy under its type's name.
void push_variant(lua_State* L, const ThreadVariant* value) {
    switch (value->kind()) {
    case ThreadVariant::BOOLEAN:
        lua_pushboolean(L, value->boolean());
        break;
    case ThreadVariant::NUMBER:
        lua_pushnumber(L, value->number());
        break;
    case ThreadVariant::STRING:
        lua_pushlstring(L, value->string(), value->stringLength());
        break;
    case ThreadVariant::LIGHTUSERDATA:
        lua_pushlightuserdata(L, value->pointer());
        break;
    case ThreadVariant::OBJECT:
        value->object()->retain();
        bind_push_object(L, bind_type_name(value->typeId()), value->typeBits(), value->object(), true);
        break;
    }
}

// Pushes a value taken out of a mailbox (or nil) and drops the reference.
int push_taken(lua_State* L, ThreadVariant* value) {
    if (!value) {
        lua_pushnil(L);
        return 1;
    }
    push_variant(L, value);
    value->release();
    return 1;
}

// ---- the life of a started thread's state ----------------------------------

// Everything before the code runs, in protected mode: the libraries, the
// root module, jarn.thread, jarn._curthread and the compiled code, which it
// leaves on the stack.
int set_up_state(lua_State* L) {
    Thread* thread = static_cast<Thread*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    luaL_openlibs(L);
    keep_stop_check(L);
    bind_preload(L, open_root_module, "jarn");
    lua_pushcfunction(L, open_root_module);
    lua_call(L, 0, 0);
    lua_pushcfunction(L, open_thread_module);
    lua_call(L, 0, 0);

    bind_ensure_global(L, "jarn");
    thread->retain();
    bind_push(L, thread);
    lua_setfield(L, -2, "_curthread");
    lua_pop(L, 1);

    if (luaL_loadstring(L, thread->getCode()) != 0)
        return lua_error(L);
    return 1;
}

// What a started thread runs. A failure lands in the Thread's "error" slot
// as a text, unless the code was stopped.
void run_thread(Thread* thread) {
    lua_State* L = luaL_newstate();
    if (!L) {
        thread->storeError("Could not create a Lua state for the thread.");
        return;
    }
    threadState = L;
    install_hook(L, 0, 0);

    lua_pushcfunction(L, set_up_state);
    lua_pushlightuserdata(L, thread);
    int status = lua_pcall(L, 1, 1, 0);
    if (status == 0 && !stop_requested())
        status = lua_pcall(L, 0, 0, 0);
    if (status != 0 && !stop_requested()) {
        const char* text = lua_tostring(L, -1);
        if (!text) {
            lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, -1));
            text = lua_tostring(L, -1);
        }
        thread->storeError(text);
    }
    lua_close(L);
    threadState = nullptr;
}

// ---- jarn.thread -------------------------------------------------------------

int w_newThread(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    if (lua_isstring(L, 2))
        bind_string_to_file(L, 2);
    filesystem::File* file = nullptr;
    Data* data = nullptr;
    if (bind_is<filesystem::File>(L, 2))
        file = bind_check<filesystem::File>(L, 2);
    else
        data = bind_check<Data>(L, 2);

    Thread* thread = nullptr;
    bind_try(L, [&] {
        Hold<Data> read(file ? file->read(-1) : nullptr);
        const Data* code = read.get() ? read.get() : data;
        thread = module()->newThread(name, code->getPointer(), code->getSize());
    });
    if (!thread)
        return bind_raise(L, "A thread with that name already exists.");
    bind_push(L, thread);
    return 1;
}

int w_getThread(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        bind_ensure_global(L, "jarn");
        lua_getfield(L, -1, "_curthread");
        return 1;
    }
    const char* name = luaL_checkstring(L, 1);
    Thread* thread = nullptr;
    bind_try(L, [&] { thread = module()->getThread(name); });
    if (thread)
        bind_push(L, thread);
    else
        lua_pushnil(L);
    return 1;
}

int w_getThreads(lua_State* L) {
    Thread** threads = nullptr;
    size_t count = 0;
    bind_try(L, [&] {
        std::vector<Thread*> all = module()->getThreads();
        threads = new Thread*[all.size() + 1];
        count = all.size();
        for (size_t i = 0; i < count; ++i)
            threads[i] = all[i];
    });
    lua_newtable(L);
    for (size_t i = 0; i < count; ++i) {
        lua_pushstring(L, threads[i]->getName().c_str());
        bind_push(L, threads[i]);
        lua_settable(L, -3);
    }
    delete[] threads;
    return 1;
}

// ---- Thread -----------------------------------------------------------------

// A thread's name for the getter row.
struct NameValue {
    static int push(lua_State* L, const std::string& name) {
        lua_pushstring(L, name.c_str());
        return 1;
    }
};

int w_Thread_start(lua_State* L) {
    Thread* thread = bind_check<Thread>(L, 1);
    bind_try(L, [&] { thread->start(run_thread); });
    return 0;
}

int w_Thread_kill(lua_State* L) {
    Thread* thread = bind_check<Thread>(L, 1);
    thread->kill();
    // A thread that kills itself stops at its next instruction.
    if (thread == Thread::current())
        arm_stop(L);
    check_stop(L);
    return 0;
}

int w_Thread_wait(lua_State* L) {
    Thread* thread = bind_check<Thread>(L, 1);
    thread->wait();
    check_stop(L);
    return 0;
}

int w_Thread_receive(lua_State* L) {
    Thread* thread = bind_check<Thread>(L, 1);
    const char* name = luaL_checkstring(L, 2);
    ThreadVariant* value = nullptr;
    bind_try(L, [&] { value = thread->getValue(name, true); });
    return push_taken(L, value);
}

int w_Thread_demand(lua_State* L) {
    Thread* thread = bind_check<Thread>(L, 1);
    const char* name = luaL_checkstring(L, 2);
    ThreadVariant* value = nullptr;
    bind_try(L, [&] { value = thread->demand(name); });
    if (!value)
        check_stop(L);
    return push_taken(L, value);
}

int w_Thread_peek(lua_State* L) {
    Thread* thread = bind_check<Thread>(L, 1);
    const char* name = luaL_checkstring(L, 2);
    ThreadVariant* value = nullptr;
    bind_try(L, [&] { value = thread->getValue(name, false); });
    return push_taken(L, value);
}

int w_Thread_send(lua_State* L) {
    Thread* thread = bind_check<Thread>(L, 1);
    const char* name = luaL_checkstring(L, 2);
    ThreadVariant* value = to_variant(L, 3);
    bind_try(L, [&] {
        Hold<ThreadVariant> held(value);
        thread->send(name, value);
    });
    return 0;
}

const luaL_Reg threadMethods[] = {
    {"start", w_Thread_start},
    {"kill", w_Thread_kill},
    {"wait", w_Thread_wait},
    {"getName", bind_getter<&Thread::getName, NameValue>},
    {"receive", w_Thread_receive},
    {"demand", w_Thread_demand},
    {"peek", w_Thread_peek},
    {"send", w_Thread_send},
    {nullptr, nullptr},
};

const luaL_Reg functions[] = {
    {"newThread", w_newThread},
    {"getThread", w_getThread},
    {"getThreads", w_getThreads},
    {nullptr, nullptr},
};

const TypeRow types[] = {
    {THREAD_ID, threadMethods},
    {INVALID_ID, nullptr},
};

} // namespace

int open_thread_module(lua_State* L) {
    createdHere = false;
    bind_open_module(L, instance, create_module, "thread", MODULE_T, functions, types);
    // Only the state that made the module, the main one, gets "main" here;
    // a started thread's state gets its own Thread from its set-up.
    if (createdHere) {
        Thread* main = nullptr;
        bind_try(L, [&] { main = module()->getThread("main"); });
        bind_ensure_global(L, "jarn");
        bind_push(L, main);
        lua_setfield(L, -2, "_curthread");
        lua_pop(L, 1);
    }
    return 0;
}

} // namespace jarn
