#pragma once

// A Lua state for thread tests: the standard libraries, the root module,
// jarn.thread and jarn.filesystem, plus a few helpers:
//   code(text)       a FileData holding `text`, to start a Thread with
//   probe.new()      a counted native object, pushed as an "Image"
//   probe.alive()    how many probes exist
//   probe.value(p)   the count p:bump() raises, for any proxy with Image's bits
//   sleep(ms)        SDL_Delay
//   main             the Thread "main"
//   eq(a, b, what), raises(message, f, ...), until_true(f) (polls for 5 s)
// Probes answer p:bump() and p:get() in this state only: a started thread's
// state has not registered "Image".

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include <SDL.h>
#include <lua.hpp>

#include "bind.h"
#include "openers.h"

namespace thread_test {

struct Probe : jarn::Object {
    static std::atomic<int> alive;
    int value = 0;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
};
inline std::atomic<int> Probe::alive{0};

inline int probe_new(lua_State* L) {
    jarn::bind_push_object(L, "Image", jarn::IMAGE_T, new Probe(), true);
    return 1;
}
inline Probe* check_probe(lua_State* L) { return jarn::bind_check_object<Probe>(L, 1, "Image", jarn::IMAGE_T); }
inline int probe_bump(lua_State* L) {
    check_probe(L)->value++;
    return 0;
}
inline int probe_get(lua_State* L) {
    lua_pushinteger(L, check_probe(L)->value);
    return 1;
}
inline int probe_value(lua_State* L) {
    lua_pushinteger(L, jarn::bind_check_object<Probe>(L, 1, "Image", jarn::IMAGE_T)->value);
    return 1;
}
inline int probe_alive(lua_State* L) {
    lua_pushinteger(L, Probe::alive.load());
    return 1;
}
inline int sleep_ms(lua_State* L) {
    SDL_Delay(static_cast<Uint32>(luaL_checkinteger(L, 1)));
    return 0;
}

// Runs a chunk; "" on success, else the error text.
inline std::string run(lua_State* L, const std::string& code) {
    if (luaL_loadbuffer(L, code.data(), code.size(), "test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        std::string err = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(non-string error)";
        lua_pop(L, 1);
        return err;
    }
    return "";
}

inline lua_State* newState() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    jarn::bind_preload(L, jarn::open_root_module, "jarn");
    lua_pushcfunction(L, jarn::open_root_module);
    lua_call(L, 0, 0);
    static const luaL_Reg probeFunctions[] = {{"new", probe_new}, {"alive", probe_alive}, {"value", probe_value}, {nullptr, nullptr}};
    static const luaL_Reg probeMethods[] = {{"bump", probe_bump}, {"get", probe_get}, {nullptr, nullptr}};
    luaL_register(L, "probe", probeFunctions);
    lua_pop(L, 1);
    jarn::bind_register_type(L, "Image", probeMethods);
    lua_register(L, "sleep", sleep_ms);
    EXPECT_EQ(run(L, "require 'jarn.thread' require 'jarn.filesystem'\n"
                     "function code(s) return jarn.filesystem.newFileData(s, 'code.lua') end\n"
                     "main = jarn.thread.getThread('main')\n"
                     "function eq(a, b, what)\n"
                     "  if a ~= b then error((what or 'value') .. ': got ' .. tostring(a) .. ', expected ' .. tostring(b), 2) end\n"
                     "end\n"
                     "function raises(message, f, ...)\n"
                     "  local ok, e = pcall(f, ...)\n"
                     "  if ok or e ~= message then error('expected ' .. message .. ', got ' .. tostring(e), 2) end\n"
                     "end\n"
                     "function until_true(f) for i = 1, 500 do if f() then return end sleep(10) end error('timed out', 2) end"),
              "");
    return L;
}

// One state per test, closed at the end.
class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override { L = newState(); }
    void TearDown() override { lua_close(L); }
    void check(const std::string& code) { EXPECT_EQ(run(L, code), ""); }
    lua_State* L = nullptr;
};

} // namespace thread_test
