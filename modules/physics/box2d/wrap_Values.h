#pragma once

// The script values that go with physics objects: a shape's data and a
// world's four callbacks. The physics classes hold none of them; they live
// here, in the Lua state that set them, so that the collector sees them.
//
// Each object's values in one Lua universe (a state and its coroutines) sit
// in one table, the object's box, which is the environment of the object's
// proxies there: the collector traces the values from the proxies, and a
// value that refers back to its own object (a shape's data holding the
// shape, a callback closing over its world) is collected with it. A table
// per universe, whose values are weak, finds the box of an object by its
// serial, for every proxy of the object and for contact events whose shapes
// are gone.
//
// The proxies alone keep a box only while they alone hold the object: when
// the last proxy that has the box goes (let_go_keeping) while something else
// holds the object (a mailbox, another state, a body, a joint), the
// universe keeps the box itself, until a new proxy takes it or the object
// goes (take_gone).

#include <cstdint>

#include "modules/physics/box2d/World.h"

struct lua_State;

namespace jarn {
namespace physics {
namespace box2d {

// The tag of L's universe: never 0, never used by another universe of the
// process.
uint32_t universe_of(lua_State* L);

// Pushes the box of the object with that serial in L's universe, made when
// missing and `create` is true; pushes nil and returns false when there is
// none. With a proxy index other than 0 the box becomes that proxy's
// environment.
bool push_box(lua_State* L, Serial serial, int proxy, bool create);

// Pushes a shape's value as a contact event names it: the value L's
// universe (universe_of(L), given) keeps when L's universe set it last,
// else nil.
void push_shape_value(lua_State* L, uint32_t universe, Serial shape, uint32_t owner);

// Lets the owning proxy at idx go, as its collection or destroy does, first
// keeping the box of the object (of that serial) when something besides
// this universe's proxies holds the object. `mine`: the values of the
// object are this universe's.
void let_go_keeping(lua_State* L, int idx, Serial serial, bool mine);

// Lets go of the boxes kept for objects now gone; a shape's box stays, for
// the events that name it, until its world's next delivery ends.
void take_gone(lua_State* L);

// Keeps the box of a shape that is gone, while events that name it wait in
// the world, until the world's next delivery ends (unpin_shapes).
void pin_shape(lua_State* L, Serial world, Serial shape);
void unpin_shapes(lua_State* L, int worldBox);

} // namespace box2d
} // namespace physics
} // namespace jarn
