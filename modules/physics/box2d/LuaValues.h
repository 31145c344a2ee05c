#pragma once

#include <memory>

struct lua_State;

namespace jarn {
namespace physics {
namespace box2d {

struct ValueHome;

// A script value kept by a physics object (shape data, contact callbacks),
// pinned in the registry of the Lua universe (a state and its coroutines)
// it came from. Physics objects may end on any thread, even after that
// universe has closed: letting a Value go only notes its slot, and the
// universe itself releases the slots it finds noted whenever it next keeps
// or pushes a value (see releaseValues); a closed universe's slots are
// simply forgotten.
class Value {
public:
    Value(std::shared_ptr<ValueHome> home, int slot) : home_(std::move(home)), slot_(slot) {}
    ~Value();

    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

private:
    friend void pushValue(lua_State* L, const Value* value);
    std::shared_ptr<ValueHome> home_;
    int slot_;
};

typedef std::shared_ptr<Value> SharedValue;

// Pops the top of L's stack into a new Value.
SharedValue takeValue(lua_State* L);

// Pushes the value onto L: nil when there is none, or when it was kept by
// another Lua universe. Always exactly one value.
void pushValue(lua_State* L, const Value* value);

// Releases the slots of L's universe that were let go since.
void releaseValues(lua_State* L);

} // namespace box2d
} // namespace physics
} // namespace jarn
