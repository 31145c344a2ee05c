// jarn.thread: threads that run Lua code in states of their own, and the
// methods of Thread: starting, stopping, waiting and the mailboxes.

#include <cstdio>
#include <string>
#include <vector>

#include <lua.hpp>

#include "modules/filesystem/File.h"
#include "modules/thread/sdl/ThreadModule.h"
#include "modules/thread/sdl/wrap_StopCheck.h"
#include "runtime/Cancel.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using thread::sdl::Thread;
using thread::sdl::ThreadMailbox;
using thread::sdl::ThreadVariant;
using thread::sdl::arm_stop;
using thread::sdl::begin_stop_check;
using thread::sdl::check_stop;
using thread::sdl::end_stop_check;
using thread::sdl::keep_stop_check;

namespace {

ModuleSlot<thread::sdl::ThreadModule> instance;

// Set by the creation of the singleton, so the opener knows whether its
// state is the one that made it.
thread_local bool createdHere = false;

Module* create_module() {
    createdHere = true;
    return new thread::sdl::ThreadModule();
}

const char* const CANNOT_CARRY = "Expected boolean, number, string or userdata";

// ---- values between states ----------------------------------------------

// A new value (one reference, the caller's) from the Lua value at idx, or
// null when that value cannot travel. Raises no Lua error, so it runs inside
// bind_try, which turns a shortage of memory into a Lua error.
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
        // A proxy whose object is gone carries nothing.
        ObjectProxy* p = bind_to_live_proxy(L, idx);
        if (p && p->object)
            return new ThreadVariant(p->bits.mostDerived(), p->bits, p->object);
        break;
    }
    default:
        break;
    }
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

// Pushes a value read from a mailbox (or nil) and drops the reference. An
// object taken out of the mailbox is this state's to answer for from now
// on, as far as its collector knows; a peeked one stays the mailbox's.
int push_taken(lua_State* L, ThreadVariant* value, bool taken = true) {
    if (!value) {
        lua_pushnil(L);
        return 1;
    }
    push_variant(L, value);
    if (taken && value->kind() == ThreadVariant::OBJECT)
        bind_note_native(L, value->object());
    value->release();
    return 1;
}

// ---- the life of a started thread's state ----------------------------------

// Makes `thread` the state's jarn._curthread; the proxy takes over one
// reference the caller holds.
void set_current_thread(lua_State* L, Thread* thread) {
    bind_ensure_global(L, "jarn");
    bind_push(L, thread);
    lua_setfield(L, -2, "_curthread");
    lua_pop(L, 1);
}

// The whole life of a started thread's state, in protected mode, so that
// memory running short anywhere in it is an error of the run: the libraries,
// the root module, jarn.thread, jarn._curthread, then the code, compiled and
// run unless the thread was asked to stop meanwhile.
int run_state(lua_State* L) {
    Thread* thread = static_cast<Thread*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    luaL_openlibs(L);
    keep_stop_check(L);
    bind_preload(L, open_root_module, "jarn");
    lua_pushcfunction(L, open_root_module);
    lua_call(L, 0, 0);
    lua_pushcfunction(L, open_thread_module);
    lua_call(L, 0, 0);

    thread->retain();
    set_current_thread(L, thread);

    if (luaL_loadstring(L, thread->getCode()) != 0)
        return lua_error(L);
    if (!stop_requested())
        lua_call(L, 0, 0);
    return 0;
}

// How a run of a thread's code ended.
enum Outcome { ENDED, FAILED, SHORT_OF_MEMORY };

// The text of the error value on top of the stack, copied out of the state
// into `text`.
Outcome copy_error_text(lua_State* L, int status, std::string& text) {
    if (status == LUA_ERRMEM)
        return SHORT_OF_MEMORY;
    // Read without converting in the state, which may have no memory left.
    try {
        if (lua_type(L, -1) == LUA_TSTRING) {
            text = lua_tostring(L, -1);
        } else if (lua_type(L, -1) == LUA_TNUMBER) {
            char number[32];
            snprintf(number, sizeof number, LUA_NUMBER_FMT, lua_tonumber(L, -1));
            text = number;
        } else {
            text = std::string("(error object is a ") + luaL_typename(L, -1) + " value)";
        }
        return FAILED;
    } catch (const std::bad_alloc&) {
        return SHORT_OF_MEMORY;
    }
}

// Runs the code in a new state; a failure that was no stop leaves its text
// in `failure`. The state is closed before this returns, so the memory it
// held is free again for storing the error.
Outcome run_code(Thread* thread, std::string& failure) {
    lua_State* L = luaL_newstate();
    if (!L)
        return SHORT_OF_MEMORY;
    begin_stop_check(L);

    int status = lua_cpcall(L, run_state, thread);
    Outcome outcome = ENDED;
    if (status != 0 && !stop_requested())
        outcome = copy_error_text(L, status, failure);
    lua_close(L);
    end_stop_check();
    return outcome;
}

// What a started thread runs. A failure lands in the Thread's "error" slot
// as a text, also printed on standard error, unless the code was stopped.
// Memory running short never ends the process: Lua's text for that case,
// and the slot to store it in, are made before the code runs, and no
// exception leaves the thread.
void run_thread(Thread* thread) {
    try {
        Hold<ThreadVariant> shortText(new ThreadVariant("not enough memory"));
        ThreadMailbox::Entry shortOfMemory("error", shortText.get());
        std::string failure;
        Outcome outcome = run_code(thread, failure);
        if (outcome == FAILED) {
            try {
                thread->storeError(failure.c_str());
                // Said where the game's maker sees it, not only in the slot.
                fprintf(stderr, "Thread %s: %s\n", thread->getName().c_str(), failure.c_str());
                return;
            } catch (const std::bad_alloc&) {
                outcome = SHORT_OF_MEMORY;
            }
        }
        if (outcome == SHORT_OF_MEMORY) {
            thread->store(shortOfMemory);
            fprintf(stderr, "Thread %s: not enough memory\n", thread->getName().c_str());
        }
    } catch (const std::bad_alloc&) {
        // Not even the first allocation could be made: the thread ends
        // without running its code.
    }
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
        Hold<filesystem::FileData> read(file ? file->read(-1) : nullptr);
        if (read.get())
            filesystem::checkLoadable(*read.get());
        const Data* code = read.get() ? read.get() : data;
        thread = instance->newThread(name, code->getPointer(), code->getSize());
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
    bind_try(L, [&] { thread = instance->getThread(name); });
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
        std::vector<Thread*> all = instance->getThreads();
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
    bind_try(L, [&] { thread->kill(); });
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

// receive and peek: the named mailbox's value, taken out of it or left there.
template <bool take>
int w_Thread_getValue(lua_State* L) {
    Thread* thread = bind_check<Thread>(L, 1);
    const char* name = luaL_checkstring(L, 2);
    ThreadVariant* value = nullptr;
    bind_try(L, [&] { value = thread->getValue(name, take); });
    return push_taken(L, value, take);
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

int w_Thread_send(lua_State* L) {
    Thread* thread = bind_check<Thread>(L, 1);
    const char* name = luaL_checkstring(L, 2);
    bool carried = false;
    bind_try(L, [&] {
        Hold<ThreadVariant> value(to_variant(L, 3));
        carried = value.get() != nullptr;
        if (carried)
            thread->send(name, value.get());
    });
    if (!carried)
        return bind_raise(L, CANNOT_CARRY);
    return 0;
}

const luaL_Reg threadMethods[] = {
    {"start", w_Thread_start},
    {"kill", w_Thread_kill},
    {"wait", w_Thread_wait},
    {"getName", bind_getter<&Thread::getName, NameValue>},
    {"receive", w_Thread_getValue<true>},
    {"demand", w_Thread_demand},
    {"peek", w_Thread_getValue<false>},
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
    bind_open_module(L, instance, "thread", MODULE_T, functions, types, create_module);
    // Only the state that made the module, the main one, gets "main" here;
    // a started thread's state gets its own Thread from its set-up.
    if (createdHere) {
        Thread* main = nullptr;
        bind_try(L, [&] { main = instance->getThread("main"); });
        set_current_thread(L, main);
    }
    return 0;
}

} // namespace jarn
