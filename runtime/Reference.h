#pragma once

struct lua_State;

namespace jarn {

// Keeps one Lua value alive through a slot in the state's globals table.
// Number -1 means no value (pinning nil gives that too).
class Reference {
public:
    Reference() {}
    // Pops the top of L's stack into a new slot.
    explicit Reference(lua_State* L);
    virtual ~Reference();

    // Releases any value held, then pops the top of L's stack into a new slot.
    void pin(lua_State* L);
    void unpin();
    // Pushes the value, or nil when none is held: always exactly one value.
    void push() const;
    lua_State* state() const { return state_; }

    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

private:
    lua_State* state_ = nullptr;
    int number_ = -1;
};

} // namespace jarn
