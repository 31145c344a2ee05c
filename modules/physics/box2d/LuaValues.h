#pragma once

#include <memory>

#include "runtime/Reference.h"

struct lua_State;

namespace jarn {
namespace physics {
namespace box2d {

// Script values kept by physics objects (shape data, contact callbacks).
// They are pinned through one thread per Lua universe that is anchored in
// its registry and never runs, so a value kept from inside a coroutine
// stays valid after that coroutine is gone, and is pushed onto whichever
// thread of the same universe asks for it.

// Pops the top of L's stack into a new Reference (owned by the caller).
Reference* takeValue(lua_State* L);

// Pushes the value onto L: nil when there is none, or when it was kept by
// another Lua universe. Always exactly one value.
void pushValue(lua_State* L, const Reference* value);

typedef std::shared_ptr<Reference> SharedValue;

} // namespace box2d
} // namespace physics
} // namespace jarn
