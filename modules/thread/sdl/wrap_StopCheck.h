#pragma once

// How a started thread's Lua state stops when the thread is asked to: a
// hook looks at the thread's stop flag every so many instructions and raises
// "Thread stopped." there, and keeps doing so until the error reaches the
// thread's entry. The code's own hooks (debug.sethook) run beside it.

struct lua_State;

namespace jarn {
namespace thread {
namespace sdl {

// L is the main state of the thread running here: the stop check starts in
// it. end_stop_check once the state is closed.
void begin_stop_check(lua_State* L);
void end_stop_check();

// Replaces debug.sethook and debug.gethook, coroutine.create and
// coroutine.wrap, and xpcall in L, so that the stop check stays in every
// coroutine and no message handler runs once the thread is asked to stop.
void keep_stop_check(lua_State* L);

// From now on every instruction, call and return in L and in the thread's
// main state raises the stop.
void arm_stop(lua_State* L);

// After a wait that the stop flag can cut short: raises the stop when the
// thread has been asked to.
void check_stop(lua_State* L);

} // namespace sdl
} // namespace thread
} // namespace jarn
